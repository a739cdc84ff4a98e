#pragma once
#include "core/math/Quat.h"
#include "launcher/GunBase.h"

// A gun whose turning part swivels towards the aim, within _clampAngle degrees either side of the
// world forward axis (+z). The fire point and the backward point sit under the turning part and
// are the preview's forward and backward points.
class PlatformGun : public GunBase {
  CAROM_COMPONENT(PlatformGun)
 public:
  // v scaled to unit length (zero stays zero), with its x held within +-sin(_clampAngle); a
  // clamped result is (+-sin, n.y, cos).
  Vec3 ClampDirectionByAngle(Vec3 v) const;

  SceneObject* RotatingSegment() const { return _rotatingSegment.Get(); }
  SceneObject* FirePoint() const { return _firePoint.Get(); }
  SceneObject* BackwardPoint() const { return _backwardPoint.Get(); }
  Quat RotStart() const { return rotStart; }

 protected:
  void OnInit() override;
  void OnSetTracePainter() override;
  void OnClick() override;
  void OnDrag(Vec3 direction) override;
  void OnShellMoving(Vec3 direction) override;
  void OnRelease() override;
  void OnReturn() override;

  // Scene fields.
  Ref<SceneObject> _rotatingSegment;
  Ref<SceneObject> _firePoint;
  Ref<SceneObject> _backwardPoint;
  float _rotateSpeed = 10.0f;  // smoothing factor per second
  float _clampAngle = 45.0f;

  Quat rotStart;
};
