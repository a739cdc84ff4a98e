/*
 * Turns two scene points into the aim lines, the arrow and a launch direction. ShowArrow only sets
 * a flag that HandleUpdate reads, while HideArrow also wipes the drawing at once. SetPoints has to
 * come before the first shown update, because painting reads both points' positions straight away.
 */
#include "shell/TracePainter.h"

#include "core/registry/Declare.h"
#include "core/render/LineRenderer.h"
#include "shell/ShellPath.h"

CAROM_DECLARE(TracePainter, d) {
  d.Field("_traceShowDistance", &TracePainter::_traceShowDistance)
      .Field("_traceMain", &TracePainter::_traceMain)
      .Field("_traceSecond", &TracePainter::_traceSecond)
      .Field("_wallLayer", &TracePainter::_wallLayer)
      .Required("_arrow", &TracePainter::_arrow)
      .Operation("ShowArrow", &TracePainter::ShowArrow)
      .Operation("HideArrow", &TracePainter::HideArrow)
      .Operation("EnableSecondLine", &TracePainter::EnableSecondLine);
}

void TracePainter::SetPoints(SceneObject* forward, SceneObject* backward) {
  _forwardPos = forward;
  _backwardPos = backward;
}

void TracePainter::ShowArrow() { _isShow = true; }

void TracePainter::HideArrow() {
  _isShow = false;
  HideTrace();
}

void TracePainter::EnableSecondLine() { _isShowSwcondLine = true; }

void TracePainter::HandleCreate() {
  // Both lines are drawn through two points; a renderer authored with fewer gets them here.
  if (_traceMain->PositionCount() < 2) _traceMain->SetPositionCount(2);
  if (_traceSecond->PositionCount() < 2) _traceSecond->SetPositionCount(2);
  // Comes after the point counts are raised, since hiding writes points 0 and 1 of both lines.
  HideTrace();
}

void TracePainter::HandleUpdate() {
  if (_isShow) PaintTrace();
}

void TracePainter::PaintTrace() {
  const Vec3 forward = _forwardPos->Position();
  const Vec3 backward = _backwardPos->Position();
  const Vec3 aim = forward - backward;
  _traceMain->SetPosition(0, backward);

  const RaycastHit first = ShellPath::CastLeg(backward, aim, _wallLayer);
  const Vec3 wall = first.Point;
  // The mirror turn keeps the length it is given, so the aim is normalised first; with points 2
  // units apart a 3 unit line would otherwise be drawn 6 long.
  const Vec3 reflected = ShellPath::Bounce(aim.Normalized(), first);
  _traceMain->SetPosition(1, wall);

  if (_isShowSwcondLine) {
    const RaycastHit second = ShellPath::CastLeg(wall, reflected, _wallLayer);
    const float length = second.Distance < _traceShowDistance ? second.Distance : _traceShowDistance;
    _traceSecond->SetPosition(0, wall);
    _traceSecond->SetPosition(1, wall + reflected * length);
  }

  _direction = (wall - forward).Normalized();
  SceneObject& arrow = *_arrow;
  // Switched on here rather than in ShowArrow, so the arrow appears in the same update that places
  // it.
  if (!arrow.ActiveInHierarchy()) arrow.SetActive(true);
  arrow.SetRotation(Quat::LookRotation(wall));
  arrow.SetPosition(wall);
}

// Leaves _isShowSwcondLine as it is, so an enabled second line returns with the next paint.
void TracePainter::HideTrace() {
  _traceMain->SetPosition(1, Vec3::Zero());
  _traceMain->SetPosition(0, Vec3::Zero());
  _traceSecond->SetPosition(1, Vec3::Zero());
  _traceSecond->SetPosition(0, Vec3::Zero());
  _direction = Vec3::Zero();
  _arrow->SetActive(false);
}
