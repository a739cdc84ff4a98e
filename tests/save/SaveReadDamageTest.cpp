/*
 * Checks that damaged save files cost the player nothing but the stored value. One test feeds
 * damaged texts to six loaders in turn and expects the default value, an untouched copy of the
 * file under a ".bad" name and a log line saying so. The other takes write permission off the
 * directory, so that copy cannot be made, and expects the default all the same.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "save/SaveFile.h"
#include "save/SaveLoaders.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

// Whatever a save file holds, loading it gives the defaults and keeps the content, never an
// error escaping to the component that loaded it.
namespace {
// One loader under test: the file it reads, a key in that file, and the value it must fall back
// to.
struct Loader {
  const char* file;
  const char* key;
  std::function<int()> load;  // the loaded value (a flag as 0/1)
  int defaultValue;
};

const Loader kLoaders[] = {
    {"LevelData.json", "LevelNumber", [] { return LevelSaveLoader().Load(); }, 0},
    {"MoneyData.json", "Money", [] { return WalletsaveLoad().Load(); }, 0},
    {"AccruedMoneyData.json", "AccruedMoney", [] { return AccruedMoneySaveLoad().Load(); }, 0},
    {"SkinData.json", "Skin", [] { return SkinSaveLoad().Load(); }, 0},
    {"Stats.json", "SpeedLevel", [] { StatsData s; return StatsSaveLoad(&s).Load().SpeedLevel; }, 0},
    {"Haptic.json", "IsActive", [] { return HapticDataLoader().GetState() ? 1 : 0; }, 1},
};

// Nested(2) gives "[[]]". The test asks for 100000 levels, which is well-formed JSON but very deep
// for a recursive parser.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class SaveReadDamageTest : public RuntimeFixture {
 protected:
  TempDataDir dir;
};
}  // namespace

TEST_F(SaveReadDamageTest, ValuesTheJsonLibraryCannotHoldNulBytesAndOversizedFilesAreSetAsideNamingTheFile) {
  for (const Loader& l : kLoaders) {
    const std::string key = std::string("{\"") + l.key + "\":";
    // A NUL ends the JSON library's input: the part before it must not load as if it were all.
    const std::string nul(1, '\0');
    // 1e400 is beyond the largest double, about 1.8e308, and the byte c3 must be followed by a
    // UTF-8 continuation byte, which 28 is not. The last text holds kMaxBytes spaces besides its
    // JSON, so it exceeds the limit whatever that limit is.
    for (const std::string& text : {key + "1e400}", key + "-1e400}", key + Nested(100000) + "}",
                                    key + "1}" + "\xff", "{\"" + std::string("\xc3\x28") + "\":1}",
                                    key + "5}" + nul + "garbage", key + nul + "5}",
                                    key + "5" + std::string(SaveFile::kMaxBytes, ' ') + "}"}) {
      SCOPED_TRACE(std::string(l.file) + " holding " + text.substr(0, 40));
      dir.Write(l.file, text);
      logLines.clear();
      // -1 is no loader's default, so the check below cannot pass on a value left over from here.
      int value = -1;
      EXPECT_NO_THROW(value = l.load());
      EXPECT_EQ(value, l.defaultValue);
      EXPECT_FALSE(dir.Exists(l.file));
      EXPECT_EQ(dir.Read(std::string(l.file) + ".bad"), text);
      EXPECT_TRUE(LogHas("Damaged save file set aside as " + std::string(l.file) + ".bad (" + l.file + ":"))
          << ::testing::PrintToString(logLines);
      std::filesystem::remove(dir.File(std::string(l.file) + ".bad"));
    }
  }
}

TEST_F(SaveReadDamageTest, AFileThatCannotBeSetAsideStillGivesTheDefaultsAndStaysAsItWas) {
  if (geteuid() == 0) GTEST_SKIP() << "root renames in a read-only directory; the read-only disk run covers this";
  dir.Write("MoneyData.json", R"({"Money":1e400})");
  // Renaming needs write permission on the directory. Read and execute stay, so the file itself
  // can still be opened.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  int money = -1;
  EXPECT_NO_THROW(money = WalletsaveLoad().Load());
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(money, 0);
  EXPECT_EQ(dir.Read("MoneyData.json"), R"({"Money":1e400})");
  EXPECT_TRUE(LogHas("Damaged save file MoneyData.json could not be set aside (cannot move aside to "
                     "'MoneyData.json.bad': Permission denied; MoneyData.json:"));
}
