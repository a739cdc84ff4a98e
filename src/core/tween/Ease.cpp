#include "core/tween/Ease.h"

#include <cmath>

namespace {
float OutQuad(float t) { return t * (2.0f - t); }
}  // namespace

namespace Easing {
float Evaluate(Ease ease, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InBack:
      return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutQuad:
      return OutQuad(t);
    case Ease::OutFlash: {
      // Odd steps rise to the target, even ones fall back along the mirrored curve.
      const float scaled = t * static_cast<float>(kFlashSteps);
      const int step = static_cast<int>(std::ceil(scaled));  // 1..kFlashSteps
      const float local = scaled - static_cast<float>(step - 1);
      return step % 2 != 0 ? OutQuad(local) : OutQuad(1.0f - local);
    }
  }
  return t;
}
}  // namespace Easing
