/*
 * Builds tweens by taking a record from the current runtime's TweenSystem, filling in its target,
 * end value and callbacks, and returning a handle. Object tweens share ForObject, while the
 * read/write ones move their callbacks into the record. No value is read or written here: that
 * waits for the tween's first update, so the returned handle can still be configured.
 */
#include "core/tween/Tweens.h"

#include <stdexcept>

#include "core/scene/Runtime.h"
#include "core/tween/Punch.h"
#include "core/tween/TweenSystem.h"

namespace {
TweenSystem& System() { return Runtime::Current().Tweening(); }

// Checks the object before Create, so a rejected call leaves no half-filled record in the pool.
// The id is stored beside the pointer so the system can later tell that the object is gone.
Tween ForObject(SceneObject* object, TweenKind kind, TweenValue end, float duration, const char* what) {
  if (!object || !ObjectTable::IsAlive(object->Id()))
    throw std::invalid_argument(std::string("Tweens::") + what + ": the object is missing or destroyed");
  TweenSystem& s = System();
  TweenRecord& r = s.Create(kind, duration);
  r.object = object;
  r.target = object->Id();
  r.end = end;
  return s.HandleOf(r);
}
}  // namespace

namespace Tweens {
Tween Move(SceneObject* object, Vec3 worldTarget, float duration) {
  return ForObject(object, TweenKind::Position, TweenValue::Of(worldTarget), duration, "Move");
}

Tween MoveLocal(SceneObject* object, Vec3 localTarget, float duration) {
  return ForObject(object, TweenKind::LocalPosition, TweenValue::Of(localTarget), duration, "MoveLocal");
}

// The target angles are stored as given; the shortest way can only be worked out in Begin, once
// the starting rotation is known.
Tween Rotate(SceneObject* object, Vec3 eulerTarget, float duration) {
  return ForObject(object, TweenKind::Rotation, TweenValue::Of(eulerTarget), duration, "Rotate");
}

// The end value holds the offset itself, which Begin uses directly as the change instead of
// subtracting a start.
Tween LocalRotateBy(SceneObject* object, Vec3 offset, float duration) {
  return ForObject(object, TweenKind::LocalRotateBy, TweenValue::Of(offset), duration, "LocalRotateBy");
}

Tween Scale(SceneObject* object, Vec3 localScaleTarget, float duration) {
  return ForObject(object, TweenKind::LocalScale, TweenValue::Of(localScaleTarget), duration, "Scale");
}

Tween PunchScale(SceneObject* object, Vec3 punch, float duration, int vibrato, float elasticity) {
  Tween t = ForObject(object, TweenKind::PunchScale, TweenValue::Of(punch), duration, "PunchScale");
  // Resolve finds the record without a null check because the handle was just made, ForObject
  // found the object alive and nothing has run in between.
  TweenRecord* r = System().Resolve(t);
  r->punchSteps = PunchSteps(vibrato, duration);
  r->elasticity = elasticity;
  return t;
}

// The getter is stored, not called, so changes to the value before the first update still count as
// the start.
Tween To(std::function<float()> get, std::function<void(float)> set, float target, float duration) {
  TweenSystem& s = System();
  TweenRecord& r = s.Create(TweenKind::Float, duration);
  r.getFloat = std::move(get);
  r.setFloat = std::move(set);
  r.end = TweenValue::Of(target);
  return s.HandleOf(r);
}

Tween ToInt(std::function<int()> get, std::function<void(int)> set, int target, float duration) {
  TweenSystem& s = System();
  TweenRecord& r = s.Create(TweenKind::Int, duration);
  r.getInt = std::move(get);
  r.setInt = std::move(set);
  // Values are interpolated as floats, which hold integers exactly up to 16777216 in size; larger
  // targets round to the nearest float.
  r.end = TweenValue::Of(static_cast<float>(target));
  return s.HandleOf(r);
}

Tween ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 target, float duration) {
  TweenSystem& s = System();
  TweenRecord& r = s.Create(TweenKind::Vector, duration);
  r.getVec3 = std::move(get);
  r.setVec3 = std::move(set);
  r.end = TweenValue::Of(target);
  return s.HandleOf(r);
}

Tween ToColour(std::function<Colour()> get, std::function<void(Colour)> set, Colour target, float duration) {
  TweenSystem& s = System();
  TweenRecord& r = s.Create(TweenKind::Colour, duration);
  r.getColour = std::move(get);
  r.setColour = std::move(set);
  r.end = TweenValue::Of(target);
  return s.HandleOf(r);
}

Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato,
            float elasticity) {
  TweenSystem& s = System();
  TweenRecord& r = s.Create(TweenKind::Punch, duration);
  r.getVec3 = std::move(get);
  r.setVec3 = std::move(set);
  // The punch is an offset around the value read at the start, so the setter receives start plus
  // offset.
  r.end = TweenValue::Of(punch);
  r.punchSteps = PunchSteps(vibrato, duration);
  r.elasticity = elasticity;
  return s.HandleOf(r);
}

// Gives 0 when there is no current runtime. A tween whose object has just been destroyed still
// counts until a step or a handle lookup notices.
size_t ActiveCount() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->Tweening().ActiveCount() : 0;
}
}  // namespace Tweens
