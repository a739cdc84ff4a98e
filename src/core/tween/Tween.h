#pragma once
#include <cstdint>
#include <functional>

#include "core/math/Colour.h"
#include "core/math/Vec3.h"
#include "core/tween/Ease.h"

class SceneObject;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every second loop runs backwards (endless back-and-forth with count -1)
  Incremental,  // each loop adds the same change again, from where the previous one ended
};

// A handle to a running tween, made by the factories in core/tween/Tweens.h. It is a plain value:
// copy it freely and keep it in a field. A default handle names no tween. Once the tween has
// completed or been killed (or its link is gone) the handle is stale: IsActive() is false and
// every call is a no-op, even after the engine reuses the tween's slot.
//
// Timeline: a tween runs in the frame's tween phase on scaled time (a time scale of 0 holds it).
// Its first update is the first tween phase after its creation (the same frame when made in a
// frame update or routine, the next frame when made inside the tween phase, e.g. in a completion
// callback). The delay runs first; the start value is read from the target when the delay is over
// (at that first update when there is none), unless From() gave one. Then the value moves to the
// target over the duration with the ease (OutQuad by default). After the last loop the target
// value is written and the completion callback runs; an endless loop never completes.
//
// The setters below configure the tween and are meant to be called right after creation, before
// its first update. Main thread only.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Seconds of scaled time before the tween starts moving.
  Tween& SetDelay(float seconds);
  // count: total number of runs (1 = no repeat), -1 for endless.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  // Kills the tween (without completion) once `object` is gone. Object tweens (Move, Scale...) are
  // also killed when their own target object is gone.
  Tween& SetLink(SceneObject* object);
  // Runs once after the last loop. Replaces an earlier callback. A failure it throws is logged and
  // the frame carries on.
  Tween& OnComplete(std::function<void()> callback);
  // Starts from the given value instead of the target's current value. The value's kind must match
  // the tween (float for To, int for ToInt, Vec3 for positions, scales and Euler angles, Colour).
  Tween& From(float value);
  Tween& From(int value);
  Tween& From(Vec3 value);
  Tween& From(Colour value);

  // Stops the tween where it is; its completion callback does not run. With complete = true it
  // jumps to its final value first and runs the completion callback.
  void Kill(bool complete = false);
  // Not yet completed, not killed, and its link (if any) is still alive.
  bool IsActive() const;
  bool IsNone() const { return _serial == 0; }
  bool operator==(const Tween&) const = default;

  // Engine side: names a pool slot and its generation.
  Tween(uint32_t index, uint64_t serial) : _index(index), _serial(serial) {}
  uint32_t Index() const { return _index; }
  uint64_t Serial() const { return _serial; }

 private:
  uint32_t _index = 0;
  uint64_t _serial = 0;
};
