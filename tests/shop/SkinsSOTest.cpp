/*
 * Checks how SkinsSO looks up a win picture by level in rows ordered by required level, and which
 * two levels it hands back with it.
 */
#include <gtest/gtest.h>

#include "core/render/Picture.h"
#include "shop/SkinsSO.h"

namespace {
struct LevelCase {
  int level;
  int expectedLevel;
  int expectedPrevs;
  int row;  // the row whose win picture comes back; -1 for none
};

class SkinsSOTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(SkinsSOTest, FindsTheFirstSkinAtOrAfterTheLevelAndTheOneBefore) {
  SkinsSO skins;
  const Picture* win[3];
  for (int i = 0; i < 3; ++i) {
    // A separate picture for each row lets the returned pointer tell which row was chosen.
    win[i] = Picture::Create("skins-test-win" + std::to_string(i), 1, 1, {0, 0, 0, 255});
    skins.Skins.push_back({});
    skins.Skins.back().WinerSprites = win[i];
  }
  skins.Skins[0].RequariedLevel = 1;
  skins.Skins[1].RequariedLevel = 5;
  skins.Skins[2].RequariedLevel = 10;
  const LevelCase c = GetParam();
  // Starting at -1 shows that the call writes both results, even when they are 0.
  int level = -1, prevs = -1;
  const Picture* picture = skins.GetSpriteByLevel(c.level, level, prevs);
  EXPECT_EQ(level, c.expectedLevel);
  EXPECT_EQ(prevs, c.expectedPrevs);
  EXPECT_EQ(picture, c.row < 0 ? nullptr : win[c.row]);
}

// With rows at 1, 5 and 10, level 6 gives row 2 with levels 10 and 5. Levels 0 and 1 have no
// earlier row, so the first row's own level is returned as the previous one. Level 11 is past the
// last row and gives null and zeroes.
INSTANTIATE_TEST_SUITE_P(Levels, SkinsSOTest,
                         ::testing::Values(LevelCase{5, 5, 1, 1}, LevelCase{6, 10, 5, 2}, LevelCase{1, 1, 1, 0},
                                           LevelCase{0, 1, 1, 0}, LevelCase{11, 0, 0, -1}));

TEST(SkinsSOEmptyTest, AnEmptyCatalogueGivesNothingAndZeroes) {
  SkinsSO skins;
  int level = -1, prevs = -1;
  EXPECT_EQ(skins.GetSpriteByLevel(3, level, prevs), nullptr);
  EXPECT_EQ(level, 0);
  EXPECT_EQ(prevs, 0);
}
}  // namespace
