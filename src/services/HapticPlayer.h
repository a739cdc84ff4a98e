#pragma once

// Plays the vibration feedback while switched on. Each level scene's vibration button makes one;
// the newest is the single instance. Not a scene component.
class HapticPlayer {
 public:
  // The newest player; none before the first one is made and once the newest one is gone (its
  // button's scene has been unloaded), so nothing vibrates through a player that no longer exists.
  static inline HapticPlayer* Instance = nullptr;

  bool IsActive = true;

  // Makes a player with IsActive = state and sets it as Instance.
  explicit HapticPlayer(bool state);
  ~HapticPlayer();
  HapticPlayer(const HapticPlayer&) = delete;
  HapticPlayer& operator=(const HapticPlayer&) = delete;

  // The platform's selection preset, while IsActive.
  void Selection();
  // The platform's light-impact preset, while IsActive.
  void LightImpact();
  void ChangeStaet(bool state);
};
