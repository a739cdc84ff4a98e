/*
 * Checks the easing function at worked points inside each curve, then at both ends and at times
 * outside 0 to 1, where the result must hold at the nearer end.
 */
#include "core/tween/Ease.h"

#include <gtest/gtest.h>

namespace {
struct Sample {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, SamplePoints) {
  // Out-quad is 1 - (1 - t)^2, so t = 0.25 gives 1 - 0.5625 = 0.4375. Out-flash at 1/6 is halfway
  // through its first step, hence 0.75.
  const Sample samples[] = {
      {Ease::Linear, 0.25f, 0.25f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::OutQuad, 0.5f, 0.75f},
      // In-back dips below zero first: t^2 ((s + 1) t - s) with s = 1.70158.
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::InBack, 0.8f, 0.64f * (2.70158f * 0.8f - 1.70158f)},
      // Out-flash: three out-quad steps, up, back down, up again.
      {Ease::OutFlash, 1.0f / 6.0f, 0.75f},
      {Ease::OutFlash, 1.0f / 3.0f, 1.0f},
      {Ease::OutFlash, 0.5f, 0.75f},
      {Ease::OutFlash, 2.0f / 3.0f, 0.0f},
      {Ease::OutFlash, 5.0f / 6.0f, 0.75f},
  };
  for (const Sample& s : samples)
    EXPECT_NEAR(Easing::Evaluate(s.ease, s.t), s.expected, 1e-5f) << "ease " << static_cast<int>(s.ease) << " at " << s.t;
}

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
  for (Ease e : {Ease::Linear, Ease::InBack, Ease::OutQuad, Ease::OutFlash}) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
  }
}
}  // namespace
