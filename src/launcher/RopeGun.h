#pragma once
#include "launcher/GunBase.h"

class RopeGunVisual;

// A slingshot: while aimed, the shell is pulled back from its rest point along the drag (never
// forward, at most _maxDistance) and the rope's pouch follows it; the preview aims from the
// pulled shell through the gun's own object, the anchor. After the shot the rope swings back to
// rest.
class RopeGun : public GunBase {
  CAROM_COMPONENT(RopeGun)
 public:
  // The base press, then the pouch goes to the shell.
  void Click(Vec3 mousePos) override;

  Vec3 ShellPosition() const { return shellPosition; }
  float MaxDistance() const { return _maxDistance; }

 protected:
  void OnInit() override;
  void OnSetTracePainter() override;
  void OnClick() override;
  void OnDrag(Vec3 direction) override;
  void OnShellMoving(Vec3 direction) override;
  void OnRelease() override;
  void OnReturn() override;

  // Scene fields.
  float _maxDistance = 1.0f;
  Ref<RopeGunVisual> _ropeGunVisual;

  Vec3 shellPosition;
};
