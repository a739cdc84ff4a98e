/*
 * Drives the save loaders against a temporary data directory and compares the files, log lines and
 * return values they produce. Tests plant or read back files through `dir` and inspect messages
 * through `logLines` and `LogHas`. A missing file makes a load throw, whereas an unreadable one is
 * renamed with a `.bad` suffix and answered with a default. The expected JSON is compared
 * character by character, so key order and spacing count as part of the file format.
 */
#include <gtest/gtest.h>

#include "save/SaveLoaders.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
class SaveTest : public RuntimeFixture {
 protected:
  TempDataDir dir;
};
}  // namespace

TEST_F(SaveTest, EachLoaderWritesItsFileAsCompactJsonAndLogsTheFileNameThenText) {
  LevelSaveLoader level;
  EXPECT_FALSE(level.IsExistFile());
  level.Save(5);
  EXPECT_EQ(dir.Read("LevelData.json"), R"({"LevelNumber":5})");
  // A fatal check, because the next lines index the first two entries and a shorter log would be
  // read out of range.
  ASSERT_GE(logLines.size(), 2u);
  // The file name alone: the data directory is the player's home.
  EXPECT_EQ(logLines[0], "Saving Data at LevelData.json");
  EXPECT_EQ(logLines[1], R"({"LevelNumber":5})");

  WalletsaveLoad().Save(120);
  AccruedMoneySaveLoad().Save(40);
  SkinSaveLoad().Save(2);
  StatsData stats;
  StatsSaveLoad statsLoader(&stats);
  // The fields change after the loader was built, so `Save()` has to read the record through the
  // pointer at call time for `SpeedLevel` to reach the file as 2.
  stats.SpeedLevel = 2;
  stats.HitPointLevel = 1;
  statsLoader.Save();
  HapticDataLoader().SaveState(false);
  EXPECT_EQ(dir.Read("MoneyData.json"), R"({"Money":120})");
  EXPECT_EQ(dir.Read("AccruedMoneyData.json"), R"({"AccruedMoney":40})");
  EXPECT_EQ(dir.Read("SkinData.json"), R"({"Skin":2})");
  // `BounceLevel` was not assigned above, so its default of 0 must still be written.
  EXPECT_EQ(dir.Read("Stats.json"), R"({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1})");
  EXPECT_EQ(dir.Read("Haptic.json"), R"({"IsActive":false})");
  EXPECT_FALSE(LogHas("Haptic.json"));  // the vibration loader logs nothing
}

TEST_F(SaveTest, LoadsReturnTheValueAndLogIt) {
  dir.Write("MoneyData.json", R"({"Money":120})");
  EXPECT_EQ(WalletsaveLoad().Load(), 120);
  EXPECT_TRUE(LogHas("Load Data at 120"));

  dir.Write("Haptic.json", R"({"IsActive":false})");
  // Drops the wallet's line, so that the emptiness check below covers the vibration load alone.
  logLines.clear();
  EXPECT_FALSE(HapticDataLoader().GetState());
  EXPECT_TRUE(logLines.empty());

  dir.Write("Stats.json", R"({"SpeedLevel":3,"BounceLevel":1,"HitPointLevel":2})");
  StatsData owned;
  StatsSaveLoad stats(&owned);
  logLines.clear();
  StatsData& loaded = stats.Load();
  EXPECT_EQ(&loaded, &owned);  // still the keeper's record
  EXPECT_EQ(owned.BounceLevel, 1);
  EXPECT_TRUE(logLines.empty());
}

TEST_F(SaveTest, AMissingFileFailsTheLoad) {
  EXPECT_THROW(SkinSaveLoad().Load(), StorageError);
}

TEST_F(SaveTest, ADamagedFileIsSetAsideAndTheDefaultComesBack) {
  // Well-formed JSON with a value of the wrong type; the `{not json` text further down covers
  // content that does not parse at all.
  dir.Write("LevelData.json", R"({"LevelNumber":"seven"})");
  LevelSaveLoader level;
  EXPECT_EQ(level.Load(), 0);
  EXPECT_FALSE(dir.Exists("LevelData.json"));
  EXPECT_EQ(dir.Read("LevelData.json.bad"), R"({"LevelNumber":"seven"})");
  EXPECT_TRUE(LogHas("LevelData.json.bad"));
  level.Save(2);  // the next save makes a fresh file and leaves the damaged one alone
  EXPECT_EQ(dir.Read("LevelData.json.bad"), R"({"LevelNumber":"seven"})");

  dir.Write("Haptic.json", "{not json");
  // The flag's default is true, unlike the 0 of the level.
  EXPECT_TRUE(HapticDataLoader().GetState());
  EXPECT_TRUE(dir.Exists("Haptic.json.bad"));
  for (const std::string& line : logLines)
    EXPECT_EQ(line.find(dir.Path().string()), std::string::npos) << "the data directory is the player's home: " << line;
}

TEST_F(SaveTest, ASaveReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  // The old text is longer than the new one and has an extra key, so writing over it without
  // truncating, or merging keys, would show up.
  dir.Write("SkinData.json", R"({"Skin":12345678,"Extra":true})");
  SkinSaveLoad().Save(1);
  EXPECT_EQ(dir.Read("SkinData.json"), R"({"Skin":1})");
  int files = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.Path())) ++files;
  EXPECT_EQ(files, 1);
}
