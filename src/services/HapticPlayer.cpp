/*
 * Plays haptic presets only while IsActive, and publishes the latest player through Instance.
 */
#include "services/HapticPlayer.h"

#include "core/services/Haptics.h"

HapticPlayer::HapticPlayer(bool state) : IsActive(state) { Instance = this; }

HapticPlayer::~HapticPlayer() {
  // An older player may be destroyed after a newer one was made; the newer must stay reachable.
  if (Instance == this) Instance = nullptr;
}

void HapticPlayer::Selection() {
  if (IsActive) Haptics::Play(Haptics::Preset::Selection);
}

void HapticPlayer::LightImpact() {
  if (IsActive) Haptics::Play(Haptics::Preset::LightImpact);
}

void HapticPlayer::ChangeStaet(bool state) { IsActive = state; }
