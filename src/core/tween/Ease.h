#pragma once

// Easing curves: map the linear progress t in 0..1 to the eased progress (0 at t = 0, 1 at t = 1).
enum class Ease {
  Linear,
  InBack,    // Penner's in-back: pulls back below 0 first, overshoot 1.70158
  OutQuad,   // Penner's out-quad: fast start, slow end; the default when none is named
  OutFlash,  // three out-quad flashes: reaches the target, falls back to the start, reaches it again
};

namespace Easing {
constexpr float kBackOvershoot = 1.70158f;
// Flashes of OutFlash: the overshoot value taken as a flash count, rounded up to an odd count so
// the curve ends on the target.
constexpr int kFlashSteps = 3;

// t is clamped to 0..1.
float Evaluate(Ease ease, float t);
}  // namespace Easing
