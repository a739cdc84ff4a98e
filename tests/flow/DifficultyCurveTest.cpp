/*
 * Checks that a level finds its pass-rate band and that a curve with a faulty row is turned down
 * with an exact message. The first two tests build small curves in code; the last reads the
 * shipped table through the asset library and walks levels 1 to 60. Validation reports by
 * throwing, and a small helper turns the exception into text so that the tests can compare it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/scene/Runtime.h"
#include "flow/DifficultyCurveSO.h"
#include "scenes/AssetLibrary.h"

namespace {
// An accepted curve gives an empty string; an exception of another type passes through and fails
// the test.
std::string Refusal(const DifficultyCurveSO& curve) {
  try {
    curve.Validate("Curve.json");
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(DifficultyCurve, ALevelGetsTheFirstRangeHoldingItAndNoBandOutsideThem) {
  DifficultyCurveSO curve;
  curve.Levels = {{1, 3, 0.9f, 1, false}, {4, 4, 0.5f, 0.75f, true}, {6, 9, 0.7f, 0.9f, false}};
  ASSERT_EQ(Refusal(curve), "");
  EXPECT_EQ(curve.BandFor(3)->Min, 0.9f);
  EXPECT_TRUE(curve.IsHard(4));
  EXPECT_FALSE(curve.IsHard(6));
  EXPECT_EQ(curve.BandFor(5), nullptr);  // a gap: no band, not hard
  EXPECT_FALSE(curve.IsHard(5));
  EXPECT_EQ(curve.BandFor(10), nullptr);
}

TEST(DifficultyCurve, ABandThatCannotBeIsRefusedNamingTheRowAndField) {
  const struct {
    CurveBand row;
    const char* message;
  } cases[] = {
      {{5, 4, 0.5f, 0.7f, false}, "Curve.json: Levels[1].LevelMax: 4 is below LevelMin 5"},
      {{5, 6, 0.8f, 0.7f, false}, "Curve.json: Levels[1].Max: 0.700000 is below Min 0.800000"},
      {{5, 6, 0.5f, 1.2f, false}, "Curve.json: Levels[1].Max: 1.200000 is not a pass rate in 0..1"},
      {{3, 6, 0.5f, 0.7f, false}, "Curve.json: Levels[1].LevelMin: levels 3..6 overlap Levels[0]"},
      {{0, 6, 0.5f, 0.7f, false}, "Curve.json: Levels[1].LevelMin: 0 is below level 1"},
  };
  for (const auto& c : cases) {
    DifficultyCurveSO curve;
    // The row under test comes second, after a valid 1..3, so messages name Levels[1] and a row
    // starting at 3 overlaps.
    curve.Levels = {{1, 3, 0.9f, 1, false}, c.row};
    EXPECT_EQ(Refusal(curve), c.message);
  }
}

// The shipped curve keeps the shape the levels are tuned to: the first three teach, a hard level
// comes about every fifth, the level after one is easier, and no band asks for less than 0.4.
TEST(DifficultyCurve, TheShippedCurveTeachesThenClimbsInStepsWithHardLevelsAndRests) {
  Runtime runtime;
  AssetLibrary library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets");
  const auto curve = library.Table<DifficultyCurveSO>("levels/DifficultyCurve");
  ASSERT_TRUE(curve);
  curve->Validate(library.TablePath("levels/DifficultyCurve"));
  EXPECT_FALSE(curve->HardLevelText.empty());
  int lastHard = 0;
  for (int level = 1; level <= 60; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const CurveBand* band = curve->BandFor(level);
    ASSERT_NE(band, nullptr);
    EXPECT_GE(band->Min, 0.4f);
    if (level <= 3) {
      EXPECT_GE(band->Min, 0.9f);
    }
    if (band->Hard) {
      EXPECT_GT(level, 3);
      EXPECT_LE(band->Max, 0.8f);
      // A hard level 60 makes this read level 61, so the table must then reach past the loop.
      const CurveBand* after = curve->BandFor(level + 1);
      ASSERT_NE(after, nullptr);
      EXPECT_FALSE(after->Hard);
      EXPECT_GT(after->Min, band->Max);
      lastHard = level;
    } else if (level > 3) {
      // With the last hard level at 5, levels 6 to 12 may be ordinary and 13 must be hard.
      EXPECT_LE(level - lastHard, 7) << "no hard level for too long";
    }
  }
}
