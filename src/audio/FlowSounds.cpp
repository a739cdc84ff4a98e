/*
 * Lets the music follow the course of a wave: the component subscribes to the game process's
 * signals when created, and each handler plays a one-shot sound and then asks for a music track.
 */
#include "audio/FlowSounds.h"

#include "core/audio/Audio.h"
#include "core/registry/Declare.h"
#include "flow/GameProcessManager.h"

CAROM_DECLARE(FlowSounds, d) {
  d.Field("_menuMusic", &FlowSounds::_menuMusic)
      .Field("_playMusic", &FlowSounds::_playMusic)
      .Field("_waveStart", &FlowSounds::_waveStart)
      .Field("_win", &FlowSounds::_win)
      .Field("_lose", &FlowSounds::_lose)
      .Field("_fadeSeconds", &FlowSounds::_fadeSeconds);
}

void FlowSounds::HandleCreate() {
  // The signals are static and can outlive this component, so the connections are held as members
  // and last only as long as it does.
  _subscriptions.emplace_back(GameProcessManager::OnStart.Subscribe(this, &FlowSounds::Started));
  _subscriptions.emplace_back(GameProcessManager::OnWin.Subscribe(this, &FlowSounds::Won));
  _subscriptions.emplace_back(GameProcessManager::OnLose.Subscribe(this, &FlowSounds::Lost));
  if (Audio::CurrentMusic() != _menuMusic) Audio::PlayMusic(_menuMusic, _fadeSeconds);
}

void FlowSounds::Started() {
  Audio::Play(_waveStart);
  Audio::PlayMusic(_playMusic, _fadeSeconds);
}

void FlowSounds::Won() {
  Audio::Play(_win);
  // Twice the fade used at the start: 3 s with the default of 1.5.
  Audio::PlayMusic(_menuMusic, _fadeSeconds * 2);
}

void FlowSounds::Lost() {
  Audio::Play(_lose);
  Audio::PlayMusic(_menuMusic, _fadeSeconds * 2);
}
