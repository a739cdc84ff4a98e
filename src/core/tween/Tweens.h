#pragma once
#include <functional>

#include "core/math/Colour.h"
#include "core/math/Vec3.h"
#include "core/tween/Tween.h"

// Tween factories; each starts a tween on the current runtime and returns its handle. Durations
// are seconds of scaled time; a duration of 0 completes at the tween's first update.
//
//   _moveTweener = Tweens::Move(Object(), target, length / _speed)
//                      .SetEase(Ease::Linear).SetLink(Object()).OnComplete([this] { Arrive(); });
//
// Object tweens read the target object's current value at their first update and are killed when
// that object is gone. Read/write tweens call `get` once at their first update (unless From() gave
// the start; a null `get` reads zero) and `set` at every update (a null `set` makes a pure timer).
// Small callbacks (capturing one or two pointers) are stored without heap allocation.
namespace Tweens {
// World position.
Tween Move(SceneObject* object, Vec3 worldTarget, float duration);
Tween MoveLocal(SceneObject* object, Vec3 localTarget, float duration);
// World rotation to Euler angles (degrees), each angle the shortest way round. Incremental loops
// add the same change of angles again each loop.
Tween Rotate(SceneObject* object, Vec3 eulerTarget, float duration);
// Local rotation turned by `offset` Euler degrees about the object's own axes, on top of its
// rotation at the start (incremental loops keep turning).
Tween LocalRotateBy(SceneObject* object, Vec3 offset, float duration);
Tween Scale(SceneObject* object, Vec3 localScaleTarget, float duration);
// Shakes the local scale by `punch` and returns to the start: max(2, vibrato × duration) swings of
// shrinking strength, every other swing reversed and scaled by elasticity (0..1).
Tween PunchScale(SceneObject* object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

Tween To(std::function<float()> get, std::function<void(float)> set, float target, float duration);
// Integer steps: the eased value rounded to the nearest integer (halves to even).
Tween ToInt(std::function<int()> get, std::function<void(int)> set, int target, float duration);
Tween ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 target, float duration);
Tween ToColour(std::function<Colour()> get, std::function<void(Colour)> set, Colour target, float duration);
// A punch on any Vec3 value (see PunchScale).
Tween Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f);

// One anchored coordinate of a UI rectangle, or any float with a read and a write: To() linked to
// the element's object, as every UI slide is.
inline Tween Anchored(SceneObject* element, std::function<float()> get, std::function<void(float)> set, float target,
                      float duration) {
  return To(std::move(get), std::move(set), target, duration).SetLink(element);
}

// Running tweens of the current runtime (for tests and diagnostics).
size_t ActiveCount();
}  // namespace Tweens
