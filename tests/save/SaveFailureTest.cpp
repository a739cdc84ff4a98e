#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "save/SaveFile.h"
#include "save/SaveLoaders.h"
#include "save/SoundSaveLoader.h"
#include "support/FileSizeLimit.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace fs = std::filesystem;

namespace {
class SaveFailureTest : public RuntimeFixture {
 protected:
  SaveFailureTest() { SaveFile::ForgetUnsaved(); }
  ~SaveFailureTest() override { SaveFile::ForgetUnsaved(); }
  int Count(const std::string& part) const {
    int n = 0;
    for (auto& l : logLines) n += l.find(part) != std::string::npos;
    return n;
  }
  TempDataDir dir;
};

// One save of each file with the value 7 (true for the vibration switch's 'false'), and a load
// that gives the value back as text.
struct FileCase {
  const char* name;
  std::function<bool()> save;
  std::function<std::string()> load;
  const char* json;
};
std::vector<FileCase> EveryFile() {
  return {
      {"LevelData.json", [] { return LevelSaveLoader().Save(7); },
       [] { return std::to_string(LevelSaveLoader().Load()); }, R"({"LevelNumber":7})"},
      {"MoneyData.json", [] { return WalletsaveLoad().Save(7); }, [] { return std::to_string(WalletsaveLoad().Load()); },
       R"({"Money":7})"},
      {"AccruedMoneyData.json", [] { return AccruedMoneySaveLoad().Save(7); },
       [] { return std::to_string(AccruedMoneySaveLoad().Load()); }, R"({"AccruedMoney":7})"},
      {"SkinData.json", [] { return SkinSaveLoad().Save(7); }, [] { return std::to_string(SkinSaveLoad().Load()); },
       R"({"Skin":7})"},
      {"Stats.json",
       [] {
         StatsData s{7, 0, 0};
         return StatsSaveLoad(&s).Save();
       },
       [] {
         StatsData s;
         return std::to_string(StatsSaveLoad(&s).Load().SpeedLevel);
       },
       R"({"SpeedLevel":7,"BounceLevel":0,"HitPointLevel":0})"},
      {"Haptic.json", [] { return HapticDataLoader().SaveState(false), SaveFile::Unsaved(SaveFile::PathOf("Haptic.json")) == nullptr; },
       [] { return std::string(HapticDataLoader().GetState() ? "on" : "off"); }, R"({"IsActive":false})"},
  };
}
std::string Expected(const FileCase& c) { return std::string(c.name) == "Haptic.json" ? "off" : "7"; }
}  // namespace

TEST_F(SaveFailureTest, ADirectoryInAFilesPlaceFailsItsSaveWithOneLineAndTheRunGoesOnInMemory) {
  int failures = 0;
  for (const FileCase& c : EveryFile()) {
    SCOPED_TRACE(c.name);
    fs::create_directory(dir.File(c.name));
    logLines.clear();
    EXPECT_FALSE(c.save());
    ++failures;
    EXPECT_EQ(SaveFile::FailureCount(), failures);
    ASSERT_EQ(logLines.size(), 1u);  // no "Saving Data at" for a write that did not land
    EXPECT_EQ(logLines[0].rfind(std::string("Could not save ") + c.name + ": ", 0), 0u) << logLines[0];
    EXPECT_NE(logLines[0].find("is a directory, not a file"), std::string::npos) << logLines[0];
    EXPECT_TRUE(fs::is_directory(dir.File(c.name)));  // nothing on disk touched
    EXPECT_EQ(dir.Temporaries(), 0);
    // Later loads in this run see what the save meant to write.
    EXPECT_EQ(c.load(), Expected(c));

    // The file's next save tries the disk again.
    fs::remove(dir.File(c.name));
    EXPECT_TRUE(c.save());
    EXPECT_EQ(dir.Read(c.name), c.json);
    EXPECT_EQ(SaveFile::Unsaved(dir.File(c.name)), nullptr);
  }
}

TEST_F(SaveFailureTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  dir.Write("MoneyData.json", R"({"Money":120})");
  {
    FileSizeLimit limit(5);
    EXPECT_FALSE(WalletsaveLoad().Save(99999));
  }
  EXPECT_EQ(dir.Read("MoneyData.json"), R"({"Money":120})");
  EXPECT_EQ(dir.Temporaries(), 0);
  EXPECT_TRUE(LogHas("Could not save MoneyData.json: write failed: File too large"));
  EXPECT_EQ(WalletsaveLoad().Load(), 99999);
}

TEST_F(SaveFailureTest, AReadOnlyDataDirectoryFailsEverySaveAndLosesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories; the disk-limit test covers it";
  dir.Write("LevelData.json", R"({"LevelNumber":4})");
  fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_FALSE(LevelSaveLoader().Save(5));
  fs::permissions(dir.Path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(LogHas("Could not save LevelData.json: cannot open for writing: Permission denied"));
  EXPECT_EQ(dir.Read("LevelData.json"), R"({"LevelNumber":4})");
  EXPECT_EQ(LevelSaveLoader().Load(), 5);
}

TEST_F(SaveFailureTest, TheGivingSideOfAMoveWaitsForTheReceivingSideToLand) {
  // Accrued money 60 paid into a wallet of 100 whose file cannot be written.
  dir.Write("AccruedMoneyData.json", R"({"AccruedMoney":60})");
  fs::create_directory(dir.File("MoneyData.json"));
  WalletsaveLoad wallet;
  AccruedMoneySaveLoad accrued;
  EXPECT_FALSE(wallet.Save(160));
  EXPECT_FALSE(accrued.Save(0, wallet.Path()));
  EXPECT_TRUE(LogHas("Saving AccruedMoneyData.json waits until MoneyData.json is saved"));
  EXPECT_EQ(dir.Read("AccruedMoneyData.json"), R"({"AccruedMoney":60})");  // the 60 stays on disk
  EXPECT_EQ(AccruedMoneySaveLoad().Load(), 0);  // and is not paid again in this run
  EXPECT_EQ(SaveFile::FailureCount(), 1);       // waiting is not a failure of its own

  // A new reward recorded meanwhile keeps waiting: writing it now would drop the 60 on disk.
  EXPECT_FALSE(accrued.Save(50));
  EXPECT_EQ(dir.Read("AccruedMoneyData.json"), R"({"AccruedMoney":60})");

  fs::remove(dir.File("MoneyData.json"));
  EXPECT_TRUE(wallet.Save(160));
  EXPECT_EQ(dir.Read("MoneyData.json"), R"({"Money":160})");
  EXPECT_EQ(dir.Read("AccruedMoneyData.json"), R"({"AccruedMoney":50})");
  EXPECT_EQ(SaveFile::Unsaved(accrued.Path()), nullptr);
}

TEST_F(SaveFailureTest, AWaitingFileWhoseOwnWriteThenFailsIsKeptAndCounted) {
  fs::create_directory(dir.File("Stats.json"));
  fs::create_directory(dir.File("MoneyData.json"));
  StatsData stats{1, 0, 0};
  StatsSaveLoad statsLoader(&stats);
  EXPECT_FALSE(statsLoader.Save());
  EXPECT_FALSE(WalletsaveLoad().Save(10, statsLoader.Path()));
  EXPECT_EQ(SaveFile::FailureCount(), 1);
  fs::remove(dir.File("Stats.json"));
  EXPECT_TRUE(statsLoader.Save());  // lands; the wallet then tries and fails on its own account
  EXPECT_EQ(SaveFile::FailureCount(), 2);
  EXPECT_EQ(Count("Could not save MoneyData.json"), 1);
  EXPECT_EQ(WalletsaveLoad().Load(), 10);
}

TEST_F(SaveFailureTest, TheSoundSwitchsFailedFirstSaveIsWhatTheNextSceneFinds) {
  {
    FileSizeLimit limit(5);
    SoundDataLoader().Save({false, false});
  }
  EXPECT_FALSE(dir.Exists("Sound.json"));
  SoundDataLoader next;  // the switch of the next scene, which reads the file only when it exists
  ASSERT_TRUE(next.IsExistFile());
  EXPECT_FALSE(next.Load().Music);
}
