/*
 * Starts the scenes with level 3 asked for while the save file says level 1, and checks that level
 * 3 is the one played and that the file keeps its exact text.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SceneStart.h"
#include "flow/GameProcessManager.h"
#include "flow/LevelManager.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

// The program's scene start is built into the executable; compile it here too.
#include "app/SceneStart.cpp"

namespace {
class SceneStartTest : public RuntimeFixture {
 protected:
  Options WithLevel(int level) {
    Options o;
    o.assetsDir = std::string(CAROM_SOURCE_DIR) + "/assets";
    o.level = level;
    return o;
  }
  TempDataDir data;
};
}  // namespace

TEST_F(SceneStartTest, LevelOptionPlaysThatLevelThroughTheStartUpSceneWithoutTouchingTheSave) {
  data.Write("LevelData.json", "{\"LevelNumber\": 1}");
  auto library = StartScenes(runtime, WithLevel(3));
  ASSERT_NE(LevelManager::Instance, nullptr);
  Step(2);
  GameProcessManager* level = runtime.FindFirst<GameProcessManager>();
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->CurrentLevel(), 3);
  // The manager's number now stands at 4, one past the level played, so a save that reached the
  // disk would show: the file must still hold the 1 written before the start.
  LevelManager::Instance->Save();
  EXPECT_EQ(LevelManager::Instance->CurrentLevel(), 4);
  EXPECT_EQ(data.Read("LevelData.json"), "{\"LevelNumber\": 1}");
}
