#include <gtest/gtest.h>

#include <string>

#include "core/services/Random.h"
#include "core/ui/Screen.h"
#include "flow/GameProcessManager.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

// Save numbers too large for a double once escaped the start-up as a range error: every launch
// stayed on the start-up scene. Now each file is set aside and the game starts from level 1.
TEST(DamagedSavesAtStart, EverySaveHoldingANumberPastADoubleIsSetAsideAndLevelOneStarts) {
  TempDataDir data;
  const char* const files[][2] = {{"LevelData.json", "LevelNumber"}, {"MoneyData.json", "Money"},
                                  {"AccruedMoneyData.json", "AccruedMoney"}, {"SkinData.json", "Skin"},
                                  {"Stats.json", "SpeedLevel"}};
  for (const auto& [file, key] : files) data.Write(file, std::string("{\"") + key + "\":1e400}");
  Log::SetConsole(false);
  {
    Runtime runtime;
    AssetLibrary library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets");
    Screen::SetSize(540, 960);
    Random::InitState(5);
    library.InstallScenes();
    runtime.LoadSceneNow(0);
    runtime.RunFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
    GameProcessManager* level = runtime.FindFirst<GameProcessManager>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->CurrentLevel(), 1);
  }
  Log::SetConsole(true);
  for (const auto& [file, key] : files)
    EXPECT_EQ(data.Read(std::string(file) + ".bad"), std::string("{\"") + key + "\":1e400}") << file;
}
