#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "launcher/GunBase.h"

class RopeGunVisual;
class Shell;
class TracePainter;
class TriggerShell;

// The level's launcher: runs the shot cycle Ready -> Charged (pointer down) -> Flying (the gun
// launched) -> Ready (a catcher reports the shell). It forwards the pointer to the current gun
// only while a shot may be armed or is armed, switches the catchers on at the shell's first
// arrival so the shell is not caught on its way out, and carries the shell speed and bounce count
// to whichever gun is current.
class Canon : public Component {
  CAROM_COMPONENT(Canon)
 public:
  // Raised each time the shell is caught; listeners come from the scene.
  Signal<> OnShellReturn;

  // Subscribes Click, Drag and Release to the pointer signals (once, when created).
  void EnableControl();
  // Needs a current gun. A bounce count above 1 switches the preview's second line on for good.
  void SetParams(float shellSpeed, int bounceCount);
  // Makes `gun` current: initialises it with the preview and the current speed and bounce count.
  void SetGun(GunBase* gun);
  // Stops listening to the pointer (a won level); a shell in flight still returns.
  void LevelComplete();
  void Click(Vec3 position);
  void Release(Vec3 position);

  GunBase* GunCurent() const { return _GunCurent.Get(); }
  bool IsReady() const { return _isReady; }
  bool IsCharged() const { return _isCharged; }
  float ShellSpeed() const { return _shellSpeed; }
  int ShellBounce() const { return _shellBounce; }
  float ControllSence() const { return _controllSence; }

 protected:
  void HandleCreate() override;

 private:
  void Drag(Vec3 position);
  void ShellLaunch();
  void ShellHitOnWall(Vec3 point);
  void SetActiveCatchers(bool active);
  void ShellReturned(Shell* shell);
  void ShowRopeVisual(bool show);
  void DisableControl();

  // Scene fields.
  float _minimalDistance = 0;
  Ref<TracePainter> _tracePainter;
  Ref<RopeGunVisual> _ropeGunVisual;  // may stay unset: then there is no rope to show or hide
  std::vector<Ref<TriggerShell>> _shellCatchers;
  float _controllSence = 300.0f;

  Ref<GunBase> _GunCurent;
  ScopedConnection _onLaunch;             // the current gun's
  ScopedConnection _onTap, _onDrag, _onUp;  // the aiming controls, until the level ends
  std::vector<ScopedConnection> _subscriptions;
  bool _isReady = true;
  bool _isCharged = false;
  float _shellSpeed = 0;
  int _shellBounce = 0;
};
