#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/DifficultyCurveSO.h"
#include "lab/CurveCheck.h"

TEST(CurveCheck, NamesEachLevelOutsideItsBandAndByHowMuch) {
  DifficultyCurveSO curve;
  curve.Levels = {{1, 2, 0.9f, 1.0f, false}, {3, 3, 0.5f, 0.75f, true}};
  curve.MedianWaveSeconds = {40, 90};
  auto level = [](int n, int players, double firstTry, double seconds) {
    LevelSummary s;
    s.level = n;
    s.players = players;
    s.firstTryPassRate = firstTry;
    s.medianSeconds = seconds;
    return s;
  };
  const std::vector<LevelSummary> run = {
      level(1, 10, 0.9, 40),   // on both edges: inside
      level(2, 10, 0.8, 60),   // 0.1 below
      level(3, 10, 0.9, 95),   // 0.15 above a hard band, and a long wave
      level(4, 10, 0.1, 60),   // no band: not judged on its rate
      level(5, 0, 0.0, 0),     // nobody reached it
  };
  const std::vector<std::string> misses = CurveMisses(run, curve);
  ASSERT_EQ(misses.size(), 3u);
  EXPECT_EQ(misses[0], "level 2: first-try pass rate 0.80 is 0.10 below its band 0.90..1.00 (10 players)");
  EXPECT_EQ(misses[1], "level 3: first-try pass rate 0.90 is 0.15 above its band 0.50..0.75, a hard level (10 players)");
  EXPECT_EQ(misses[2], "level 3: median wave 95.0 s is 5.0 s above the band 40..90 s");
}
