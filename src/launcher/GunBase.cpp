/*
 * Runs the steps common to each gun and leaves the differences to the On... hooks. Initing and
 * SetStats must come before a shot, since dragging and releasing use the stored preview, speed and
 * bounce count.
 */
#include "launcher/GunBase.h"

#include <cstdio>

#include "core/registry/Declare.h"
#include "core/services/Log.h"

CAROM_DECLARE(GunBase, d) {
  d.Field("_referenseSprite", &GunBase::_referenseSprite)
      .Required("_shell", &GunBase::_shell)
      .Field("OnLaunch", &GunBase::OnLaunch)
      .Operation("Release", &GunBase::Release)
      .Operation("Return", &GunBase::Return);
}

void GunBase::Initing(TracePainter* tracePainter, float minimalDistance) {
  _tracePainter = tracePainter;
  _minimalDistance = minimalDistance;
  _originPos = _shell->Object()->Position();
  OnInit();
  OnSetTracePainter();
}

void GunBase::SetStats(float speed, int bounceCount) {
  _speed = speed;
  _bouceCount = bounceCount;
}

void GunBase::Click(Vec3 mousePos) {
  _startHitPos = Vec3(mousePos.x, 0, mousePos.y);
  OnClick();
}

void GunBase::Drag(Vec3 mousePos, float sence) {
  Vec3 d;
  d.x = (_startHitPos.x - mousePos.x) / sence;
  // The stored press has y = 0, so d stays in the ground plane. With sence 300, a press at (400,
  // 300) dragged to (400, 150) gives d = (0, 0, 0.5).
  d.y = _startHitPos.y / sence;
  d.z = (_startHitPos.z - mousePos.y) / sence;
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", d.x, d.y, d.z);
  Log::Write(text);
  _tracePainter->ShowArrow();
  OnDrag(d);
  OnShellMoving(d);
}

void GunBase::Release() {
  if (_tracePainter->Direction() == Vec3::Zero()) return;
  // Raised before the shell is activated, so the launcher has left its ready state by then.
  OnLaunch.Raise();
  _shell->Activate();
  _shell->LaunchInit(_tracePainter->Direction(), _speed, _bouceCount);
  _tracePainter->HideArrow();
  OnRelease();
}

void GunBase::Return() {
  _shell->Returned();
  OnReturn();
}
