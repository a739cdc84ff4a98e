/*
 * Draws the rope by moving the middle point of a line and animates its recoil as a chain of
 * tweens. RopeReset must run before RopeRelease, because it stores the rest point that the swing
 * ends on.
 */
#include "launcher/RopeGunVisual.h"

#include "core/registry/Declare.h"
#include "core/render/LineRenderer.h"
#include "core/tween/Tweens.h"

CAROM_DECLARE(RopeGunVisual, d) {
  d.Required("_ropeRenderer", &RopeGunVisual::_ropeRenderer)
      .Required("_ropeStart", &RopeGunVisual::_ropeStart)
      .Required("_ropeEnd", &RopeGunVisual::_ropeEnd)
      .Field("_Wave1", &RopeGunVisual::_Wave1)
      .Field("_Wave2", &RopeGunVisual::_Wave2)
      .Field("_Wave3", &RopeGunVisual::_Wave3)
      .Operation("RopeRelease", &RopeGunVisual::RopeRelease)
      .Operation("HideVisual", &RopeGunVisual::HideVisual)
      .Operation("ShowVisual", &RopeGunVisual::ShowVisual);
}

namespace {
constexpr float kStepDuration = 0.25f;
}  // namespace

Vec3 RopeGunVisual::Pouch() const { return _ropeRenderer->GetPosition(1); }

void RopeGunVisual::SetPouch(Vec3 p) { _ropeRenderer->SetPosition(1, p); }

void RopeGunVisual::RopeReset(Vec3 originPos) {
  // A swing left running would keep moving the pouch away from the position set below.
  _tween.Kill();
  _ropeMiddleOrigin = originPos;
  LineRenderer& rope = *_ropeRenderer;
  rope.SetPosition(0, _ropeStart->Position());
  rope.SetPosition(1, originPos);
  rope.SetPosition(2, _ropeEnd->Position());
}

void RopeGunVisual::RopeTension(Vec3 trowPos) { SetPouch(trowPos); }

void RopeGunVisual::RopeRelease() {
  const Vec3 p = Pouch();
  const Vec3 o = _ropeMiddleOrigin;
  const Vec3 k = o - p;
  // With the pouch at z = -1, rest at 0 and waves 1.5, 0.7 and 1.1, the targets are 0.5, -0.3, 0.1
  // and finally 0.
  _targets[0] = p + k * _Wave1;
  _targets[1] = p + k * _Wave2;
  _targets[2] = p + k * _Wave3;
  _targets[3] = o;
  Swing(0);
}

void RopeGunVisual::Swing(int step) {
  // Each step reads and writes the line's middle point directly, so the line itself holds the
  // swing's state.
  _tween = Tweens::ToVec3([this] { return Pouch(); }, [this](Vec3 m) { SetPouch(m); }, _targets[step], kStepDuration)
               .SetLink(_ropeRenderer->Object());
  if (step < 3) _tween.OnComplete([this, step] { Swing(step + 1); });
}

void RopeGunVisual::HideVisual() { _ropeRenderer->Object()->SetActive(false); }

void RopeGunVisual::ShowVisual() { _ropeRenderer->Object()->SetActive(true); }

// The tween's callbacks capture this, so it must not outlive the component.
void RopeGunVisual::HandleDestroy() { _tween.Kill(); }
