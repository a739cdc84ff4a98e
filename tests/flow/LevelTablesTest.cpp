#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "flow/EnemySO.h"
#include "flow/LevelRewardsSO.h"

namespace {
LevelParrams Row(int levelMax, int pointsToWin) {
  LevelParrams p;
  p.LevelMax = levelMax;
  p.PointsToWin = pointsToWin;
  return p;
}

// Which row (by its PointsToWin tag) a level gets.
int RowFor(const EnemySO& table, int level) { return table.GetlevelParams(level).PointsToWin; }
}  // namespace

TEST(EnemySO, LevelsGoToTheFirstRowWhoseLastLevelCoversThem) {
  const EnemySO table({Row(3, 1), Row(10, 2), Row(20, 3)});
  struct Case {
    int level, row;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {3, 1}, {4, 2}, {10, 2}, {11, 3}, {19, 3}, {20, 3}, {21, 3}, {500, 3}};
  for (auto c : cases) EXPECT_EQ(RowFor(table, c.level), c.row) << "level " << c.level;
}

TEST(EnemySO, OutOfOrderRowsAreSearchedInListOrderButTheLastRowRuleComesFirst) {
  // The second row covers level 4 too, but the first one matches first in list order.
  const EnemySO table({Row(8, 1), Row(5, 2), Row(4, 3)});
  EXPECT_EQ(RowFor(table, 4), 3);  // equal to the last row's LevelMax: the last row
  EXPECT_EQ(RowFor(table, 2), 1);  // below it: first match in list order, not the closest
  EXPECT_EQ(RowFor(table, 7), 3);  // past the last row's LevelMax: the last row, although row 1 covers 7
}

TEST(EnemySO, ReturnsTheWholeRow) {
  LevelParrams p{2, 6, 1.5f, true, false, 4, 9, 40, {}};
  const EnemySO table({Row(1, 10), p});
  const LevelParrams got = table.GetlevelParams(5);
  EXPECT_EQ(got.LevelMin, 2);
  EXPECT_EQ(got.LevelMax, 6);
  EXPECT_FLOAT_EQ(got.Cooldown, 1.5f);
  EXPECT_TRUE(got.UseMidEnemy);
  EXPECT_FALSE(got.UseHardEnemy);
  EXPECT_EQ(got.MidEnemyRate, 4);
  EXPECT_EQ(got.HardEnemyRate, 9);
  EXPECT_EQ(got.PointsToWin, 40);
}

TEST(EnemySO, AnEmptyTableIsAnErrorNotACrash) {
  const EnemySO table;
  EXPECT_THROW(table.GetlevelParams(1), std::out_of_range);
}

TEST(LevelRewardsSO, EntryPerLevelAndTheLastEntryFromTheEndOn) {
  const LevelRewardsSO rewards({5, 100, 120, 150});
  struct Case {
    int level, reward;
  } cases[] = {{0, 5}, {1, 100}, {3, 150}, {4, 150}, {99, 150}};
  for (auto c : cases) EXPECT_EQ(rewards.GetRewardsByLvl(c.level), c.reward) << "level " << c.level;
}

TEST(LevelRewardsSO, EmptyListOrNegativeLevelIsAnError) {
  EXPECT_THROW(LevelRewardsSO().GetRewardsByLvl(1), std::out_of_range);
  EXPECT_THROW(LevelRewardsSO({5, 10}).GetRewardsByLvl(-1), std::out_of_range);
}
