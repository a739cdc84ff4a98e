/*
 * Pulls the shell back against the drag and keeps the rope on it. GunBase::Drag calls OnDrag
 * before OnShellMoving, so the position computed in the first is the one applied in the second.
 */
#include "launcher/RopeGun.h"

#include "core/registry/Declare.h"
#include "launcher/RopeGunVisual.h"

CAROM_DECLARE(RopeGun, d) {
  d.Base<GunBase>()
      .Field("_maxDistance", &RopeGun::_maxDistance)
      .Required("_ropeGunVisual", &RopeGun::_ropeGunVisual);
}

void RopeGun::OnInit() { _ropeGunVisual->RopeReset(_shell->Object()->Position()); }

void RopeGun::OnSetTracePainter() { _tracePainter->SetPoints(Object(), _shell->Object()); }

void RopeGun::Click(Vec3 mousePos) {
  GunBase::Click(mousePos);
  _ropeGunVisual->RopeTension(_shell->Object()->Position());
}

void RopeGun::OnClick() {}

void RopeGun::OnDrag(Vec3 direction) {
  Vec3 pull{direction.x, direction.y, direction.z < 0 ? 0.0f : direction.z};
  if (pull.SqrMagnitude() < 1e-10f) {
    shellPosition = _originPos;
  } else {
    // Only the length is cut: with _maxDistance 1, a pull of (0, 0, 3) becomes (0, 0, 1), and the
    // shell sits 1 behind its origin.
    if (pull.Magnitude() > _maxDistance) pull = pull.Normalized() * _maxDistance;
    shellPosition = _originPos - pull;
  }
  _ropeGunVisual->RopeTension(shellPosition);
}

void RopeGun::OnShellMoving(Vec3) { _shell->Object()->SetPosition(shellPosition); }

void RopeGun::OnRelease() { _ropeGunVisual->RopeRelease(); }

void RopeGun::OnReturn() { _ropeGunVisual->RopeReset(_shell->Object()->Position()); }
