/*
 * Turns a pointer drag into a smoothed, limited swivel of the gun's turning part. OnClick records
 * the rotation at the press, each OnDrag aims relative to it, and the shell is shown only in
 * flight.
 */
#include "launcher/PlatformGun.h"

#include <cmath>
#include <numbers>

#include "core/registry/Declare.h"
#include "core/scene/Time.h"

CAROM_DECLARE(PlatformGun, d) {
  d.Base<GunBase>()
      .Required("_rotatingSegment", &PlatformGun::_rotatingSegment)
      .Field("_firePoint", &PlatformGun::_firePoint)
      .Field("_backwardPoint", &PlatformGun::_backwardPoint)
      .Field("_rotateSpeed", &PlatformGun::_rotateSpeed)
      .Field("_clampAngle", &PlatformGun::_clampAngle);
}

void PlatformGun::OnInit() {}

void PlatformGun::OnSetTracePainter() { _tracePainter->SetPoints(_firePoint.Get(), _backwardPoint.Get()); }

void PlatformGun::OnClick() { rotStart = _rotatingSegment->Rotation(); }

void PlatformGun::OnDrag(Vec3 direction) {
  const Quat look = Quat::LookRotation(direction, Vec3::Up());
  // Added to the rotation at the press, so a new drag continues from where the gun stands.
  const Quat q = rotStart * look;
  Vec3 v = q * Vec3::Forward();
  if (v.z < 0) v.z = 0;
  v = ClampDirectionByAngle(v);
  const Quat target = Quat::LookRotation(v, Vec3::Up());
  SceneObject& segment = *_rotatingSegment;
  // Moves only part of the way on each drag: at speed 10 and a 0.02 s frame the factor is 0.2.
  segment.SetRotation(Quat::Nlerp(segment.Rotation(), target, _rotateSpeed * Time::DeltaTime()));
}

Vec3 PlatformGun::ClampDirectionByAngle(Vec3 v) const {
  const Vec3 n = v.Normalized();
  const float radians = _clampAngle * std::numbers::pi_v<float> / 180.0f;
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  // With a clamp of 45 degrees, n = (1, 0, 0) becomes about (0.71, 0, 0.71).
  if (n.x > s) return {s, n.y, c};
  if (n.x < -s) return {-s, n.y, c};
  return n;
}

void PlatformGun::OnShellMoving(Vec3) {}

void PlatformGun::OnRelease() {
  // GunBase::Release calls this after LaunchInit, so the shell's direction is already set when it
  // moves to the muzzle.
  _shell->Object()->SetPosition(_firePoint->Position());
  _shell->ShowVisual(true);
}

void PlatformGun::OnReturn() { _shell->ShowVisual(false); }
