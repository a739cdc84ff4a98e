/*
 * Finds the swing that progress falls in, then eases between that swing's two end points.
 * PunchSteps supplies a swing count of at least 2, which the divisions and the final return to
 * zero depend on.
 */
#include "core/tween/Punch.h"

#include <algorithm>

namespace {
Vec3 SwingPoint(Vec3 punch, int steps, float elasticity, int i) {
  if (i >= steps - 1) return Vec3::Zero();
  if (i == 0) return punch;
  const float share = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
  // With 4 steps and elasticity 0.5 the end points are 1, -0.375, 0.5 and 0 times punch.
  return i % 2 != 0 ? punch * -(share * elasticity) : punch * share;
}

// End of swing i as a share of the whole: (i + 1)(i + 2) / (n (n + 1)).
float SwingEnd(int steps, int i) {
  // With 4 steps the swings end at 0.1, 0.3, 0.6 and 1.
  return static_cast<float>((i + 1) * (i + 2)) / static_cast<float>(steps * (steps + 1));
}
}  // namespace

int PunchSteps(int vibrato, float duration) {
  const int steps = static_cast<int>(static_cast<float>(vibrato) * duration);
  return std::max(steps, 2);
}

Vec3 PunchOffset(Vec3 punch, int steps, float elasticity, Ease ease, float progress) {
  if (progress >= 1.0f) return Vec3::Zero();
  if (progress < 0.0f) progress = 0.0f;
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  int i = 0;
  while (i < steps - 1 && progress > SwingEnd(steps, i)) ++i;
  const float begin = i == 0 ? 0.0f : SwingEnd(steps, i - 1);
  const float local = (progress - begin) / (SwingEnd(steps, i) - begin);
  const Vec3 from = i == 0 ? Vec3::Zero() : SwingPoint(punch, steps, elasticity, i - 1);
  const Vec3 to = SwingPoint(punch, steps, elasticity, i);
  return Vec3::LerpUnclamped(from, to, Easing::Evaluate(ease, local));
}
