#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/window/FramePacer.h"

namespace {
// A loop on a fake clock: each frame takes `work` seconds of drawing and swapping, then the loop
// waits until the time the pacer gives. Returns the start time of every frame.
struct FakeLoop {
  explicit FakeLoop(FramePacer::Def def) : pacer(def) { pacer.Restart(clock); }
  std::vector<double> Run(int frames, double work) {
    std::vector<double> starts;
    for (int i = 0; i < frames; ++i) {
      starts.push_back(clock);
      clock += work;
      const double due = pacer.FrameEnd(clock);
      EXPECT_GE(due, clock) << "a due time in the past at frame " << i;
      clock = due;
    }
    return starts;
  }
  FramePacer pacer;
  double clock = 100.0;
};

FramePacer::Def Def(double hz, int cap, bool vsync) { return FramePacer::Def{hz, cap, vsync}; }
}  // namespace

TEST(FramePacer, WithoutVsyncFramesAreSpacedToTheRefreshRateWith60WhenUnknown) {
  struct Case {
    double hz;
    int cap;
    double interval;
  };
  // 1/75, 1/60 (unknown display), 1/30 (a cap below the display's rate), 1/144 (a cap above it).
  for (const Case& c : {Case{75, -1, 1.0 / 75}, Case{0, -1, 1.0 / 60}, Case{60, 30, 1.0 / 30}, Case{60, 144, 1.0 / 144}}) {
    FakeLoop loop(Def(c.hz, c.cap, false));
    EXPECT_TRUE(loop.pacer.Waits());
    const std::vector<double> starts = loop.Run(20, 0.002);
    for (size_t i = 1; i < starts.size(); ++i)
      ASSERT_NEAR(starts[i] - starts[i - 1], c.interval, 1e-9) << c.hz << " Hz cap " << c.cap << " frame " << i;
  }
}

TEST(FramePacer, ALateFrameStartsTheNextAtOnceWithoutABurstToCatchUp) {
  FakeLoop loop(Def(50, -1, false));  // 20 ms frames
  loop.Run(3, 0.005);
  const double start = loop.clock;
  loop.clock += 0.050;  // a 50 ms stall
  EXPECT_DOUBLE_EQ(loop.pacer.FrameEnd(loop.clock), start + 0.050);
  const std::vector<double> after = loop.Run(3, 0.005);
  // Paced from the late frame on: 20 ms apart again, never closer.
  EXPECT_NEAR(after[1] - after[0], 0.020, 1e-9);
  EXPECT_NEAR(after[2] - after[1], 0.020, 1e-9);
}

TEST(FramePacer, RestartAfterAHiddenSpellDoesNotCatchUpTheTimeGone) {
  FakeLoop loop(Def(60, -1, false));
  loop.Run(5, 0.001);
  loop.clock += 30.0;  // hidden for half a minute
  loop.pacer.Restart(loop.clock);
  const std::vector<double> starts = loop.Run(4, 0.001);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 1e-9);
}

TEST(FramePacer, AHoldingVsyncIsTrustedAndNothingIsAddedToTheSwap) {
  FakeLoop loop(Def(60, -1, true));
  EXPECT_FALSE(loop.pacer.Waits());
  // The swap blocks to the display: each frame takes a full refresh, with a little jitter.
  for (int i = 0; i < 300; ++i) {
    const double before = loop.clock + (i % 2 ? 1.0 / 60 + 0.001 : 1.0 / 60 - 0.001);
    loop.clock = before;
    EXPECT_DOUBLE_EQ(loop.pacer.FrameEnd(loop.clock), before) << i;
  }
  EXPECT_FALSE(loop.pacer.Waits());
}

TEST(FramePacer, AVsyncThatDoesNotWaitIsFoundByTheFrameRateAndThenFramesAreWaitedOut) {
  FakeLoop loop(Def(60, -1, true));
  // A swap that returns at once: about 500 frames a second. Two blocks of 30 frames settle it.
  loop.Run(59, 0.002);
  EXPECT_FALSE(loop.pacer.Waits());
  loop.Run(1, 0.002);
  EXPECT_TRUE(loop.pacer.Waits());
  const std::vector<double> starts = loop.Run(10, 0.002);
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 60, 1e-9);
}

TEST(FramePacer, OneFastBlockAloneIsNotAFailedVsync) {
  FakeLoop loop(Def(60, -1, true));
  loop.Run(30, 0.002);  // buffers filling up
  loop.Run(30, 1.0 / 60);  // then held to the display
  loop.Run(30, 0.002);
  EXPECT_FALSE(loop.pacer.Waits());
  // A rate just under the tolerance (1.25 x 60 = 75 a second) passes too.
  loop.Run(120, 1.0 / 74);
  EXPECT_FALSE(loop.pacer.Waits());
  loop.Run(60, 1.0 / 76);
  EXPECT_TRUE(loop.pacer.Waits());
}

TEST(FramePacer, ACapBelowTheRefreshRateWaitsEvenWithVsyncAndACapOfZeroNeverWaits) {
  FakeLoop capped(Def(60, 24, true));
  EXPECT_TRUE(capped.pacer.Waits());
  const std::vector<double> starts = capped.Run(5, 1.0 / 60);  // the swap takes a refresh
  for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 1.0 / 24, 1e-9);

  FakeLoop free(Def(60, 0, false));
  EXPECT_EQ(free.pacer.Interval(), 0.0);
  EXPECT_FALSE(free.pacer.Waits());
  const std::vector<double> fast = free.Run(200, 0.001);
  EXPECT_NEAR(fast.back() - fast.front(), 0.199, 1e-9);  // never held back
}

TEST(FrameIntervals, MeanSpreadAndRangeOfTheIntervalsBetweenMarks) {
  FrameIntervals f;
  // Intervals of 10, 20, 30 and 20 ms: mean 20, deviations -10, 0, 10, 0, sd sqrt(200 / 4).
  for (double t : {1.000, 1.010, 1.030, 1.060, 1.080}) f.Add(t);
  EXPECT_EQ(f.Count(), 4);
  EXPECT_NEAR(f.MeanMs(), 20.0, 1e-9);
  EXPECT_NEAR(f.SpreadMs(), std::sqrt(50.0), 1e-9);
  EXPECT_NEAR(f.MinMs(), 10.0, 1e-9);
  EXPECT_NEAR(f.MaxMs(), 30.0, 1e-9);
  // A break (the window was hidden) leaves the gap out.
  f.Break();
  f.Add(9.0);
  f.Add(9.020);
  EXPECT_EQ(f.Count(), 5);
  EXPECT_NEAR(f.MaxMs(), 30.0, 1e-9);
}
