/*
 * Turns a hidden window into a call to open the pause screen, but only while a wave runs. The game
 * process signals keep _waveRunning up to date: start sets it, and win, lose and restart clear it.
 * Hidden reads that flag first.
 */
#include "hud/BackgroundPause.h"

#include "core/input/Application.h"
#include "core/services/Log.h"
#include "flow/GameProcessManager.h"
#include "hud/PauseManager.h"
#include "core/registry/Declare.h"

void BackgroundPause::HandleCreate() {
  _subscriptions.emplace_back(Application::OnApplicationHidden.Subscribe(this, &BackgroundPause::Hidden));
  _subscriptions.emplace_back(GameProcessManager::OnStart.Subscribe(this, &BackgroundPause::WaveStarted));
  _subscriptions.emplace_back(GameProcessManager::OnWin.Subscribe(this, &BackgroundPause::WaveEnded));
  _subscriptions.emplace_back(GameProcessManager::OnLose.Subscribe(this, &BackgroundPause::WaveEnded));
  _subscriptions.emplace_back(GameProcessManager::OnRestart.Subscribe(this, &BackgroundPause::WaveEnded));
}

void BackgroundPause::Hidden(bool hidden) {
  if (!hidden || !_waveRunning) return;
  PauseManager* pause = _pauseManager.Get();
  // Checked only when a hide needs it, so an unset reference goes unnoticed until then.
  if (!pause) throw MissingReferenceError("BackgroundPause: the pause screen is not set");
  if (pause->IsPause()) return;
  Log::Write("Window out of sight during the wave: the pause screen opens");
  pause->LauncPause();
}

CAROM_DECLARE(BackgroundPause, d) { d.Field("_pauseManager", &BackgroundPause::_pauseManager); }
