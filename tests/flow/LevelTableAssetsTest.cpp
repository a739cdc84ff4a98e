/*
 * Loads the authored level rows, rewards and difficulty curve through the asset library and checks
 * the rules that tie them together, then feeds the library a deliberately bad table to see what
 * its error says. Many checks compare entries with each other rather than with fixed numbers, so
 * the tables can be retuned while those relations hold.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/data/DataError.h"
#include "flow/DifficultyCurveSO.h"
#include "flow/EnemySO.h"
#include "flow/LevelRewardsSO.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"

namespace {
const std::string kAssets = std::string(CAROM_SOURCE_DIR) + "/assets";
}

using LevelTableAssets = RuntimeFixture;

// The rows climb in steps, not every level: a hard level and the rest after it may trade places
// with their neighbours, but five levels on a wave never spawns slower.
TEST_F(LevelTableAssets, AuthoredParameterRowsRampUpByTheRules) {
  AssetLibrary library(runtime, kAssets);
  auto table = library.Table<EnemySO>("levels/LevelParams");
  ASSERT_TRUE(table);
  const auto& rows = table->Rows();
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.front().LevelMin, 1);
  EXPECT_GE(rows.back().LevelMax, 12) << "a dozen levels' worth of rows";
  for (size_t i = 0; i < rows.size(); ++i) {
    const LevelParrams& r = rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_LE(r.LevelMin, r.LevelMax);
    EXPECT_GT(r.Cooldown, 0.0f);
    EXPECT_GT(r.PointsToWin, 0);
    if (i > 0) {
      EXPECT_EQ(r.LevelMin, rows[i - 1].LevelMax + 1) << "ranges touch";
    }
    if (r.UseMidEnemy) {
      EXPECT_GT(r.MidEnemyRate, 0);
    }
    if (r.UseHardEnemy) {
      EXPECT_GT(r.HardEnemyRate, 0);
    }
  }
  // Starts at 6 so that the easier level of the pair is at least 1: level 6 is held against level
  // 1, level 7 against level 2.
  for (int level = 6; level <= rows.back().LevelMax; ++level)
    EXPECT_LE(table->GetlevelParams(level).Cooldown, table->GetlevelParams(level - 5).Cooldown) << "level " << level;
  // Small units only at first, mid units from level 3, big units from level 6.
  EXPECT_FALSE(table->GetlevelParams(1).UseMidEnemy);
  EXPECT_FALSE(table->GetlevelParams(2).UseMidEnemy);
  EXPECT_TRUE(table->GetlevelParams(3).UseMidEnemy);
  EXPECT_FALSE(table->GetlevelParams(5).UseHardEnemy);
  EXPECT_TRUE(table->GetlevelParams(6).UseHardEnemy);
  // Levels beyond the last row keep getting that row.
  EXPECT_EQ(table->GetlevelParams(500).PointsToWin, rows.back().PointsToWin);
}

// Rewards grow from level to level, and a hard level of the difficulty curve pays more than the
// levels on either side of it.
TEST_F(LevelTableAssets, AuthoredRewardsCoverEveryRowGrowAndPayMoreForAHardLevel) {
  AssetLibrary library(runtime, kAssets);
  auto rewards = library.Table<LevelRewardsSO>("levels/LevelRewards");
  auto table = library.Table<EnemySO>("levels/LevelParams");
  auto curve = library.Table<DifficultyCurveSO>("levels/DifficultyCurve");
  ASSERT_TRUE(rewards && table && curve);
  // Rewards are indexed by level, with entry 0 ahead of level 1, so rows that end at level 12 need
  // at least 13 entries.
  EXPECT_GT(static_cast<int>(rewards->Count()), table->Rows().back().LevelMax);
  int hard = 0;
  // The last entry must not belong to a hard level: the level after it gets that same entry, so
  // the check against level + 1 could not hold.
  for (int level = 2; level < static_cast<int>(rewards->Count()); ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const int reward = rewards->GetRewardsByLvl(level);
    // A level right after a hard one is measured against the level before that peak. If 5 is hard,
    // 6 must beat 4, since 5 has to pay more than 6.
    const int before = level >= 3 && curve->IsHard(level - 1) ? rewards->GetRewardsByLvl(level - 2)
                                                              : rewards->GetRewardsByLvl(level - 1);
    EXPECT_GT(reward, before);
    if (curve->IsHard(level)) {
      ++hard;
      EXPECT_GT(reward, rewards->GetRewardsByLvl(level + 1));
    }
  }
  EXPECT_GT(hard, 5);
}

TEST_F(LevelTableAssets, AWrongFieldInARowNamesTheFileAndTheField) {
  // The process id keeps test processes running side by side out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("carom-tables-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "tables");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // library reads it.
  std::ofstream(dir / "tables" / "Bad.json")
      << "{\"type\": \"EnemySO\",\n \"LevelParrams\": [{\"LevelMax\": 3, \"Cooldown\": \"slow\"}]}";
  AssetLibrary library(runtime, dir.string());
  try {
    library.Table("Bad");
    // Records the failure without leaving the test, so the directory is still removed below.
    ADD_FAILURE() << "a bad row loaded";
  } catch (const DataError& e) {
    const std::string m = e.what();
    EXPECT_NE(m.find("Bad.json"), std::string::npos) << m;
    EXPECT_NE(m.find("LevelParrams[0].Cooldown"), std::string::npos) << m;
  }
  std::filesystem::remove_all(dir);
}
