#include <gtest/gtest.h>

#include <string>

#include "core/services/Random.h"
#include "core/ui/Image.h"
#include "core/ui/Screen.h"
#include "flow/Curtain.h"
#include "flow/GameProcessManager.h"
#include "flow/LevelManager.h"
#include "hud/HitPointsManager.h"
#include "hud/ProgressBarManager.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

// The real build from the start-up scene on. A program of its own: the first level scene of a
// program run is the one shown without a fade.
namespace {
class ProgressionRun : public RuntimeFixture {
 protected:
  ProgressionRun() : library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets") {
    Screen::SetSize(540, 960);
    Random::InitState(5);
    library.InstallScenes();
    runtime.LoadSceneNow(0);
    Step();  // the start-up scene's first frame picks the level scene
    Step();  // the level scene's first frame
    level = runtime.FindFirst<GameProcessManager>();
  }
  Image& CurtainImage() const { return *runtime.FindFirst<Curtain>()->Object()->Find("Black")->GetComponent<Image>(); }
  bool CurtainShown() const { return CurtainImage().Object()->ActiveSelf(); }
  void Win() {
    ProgressBarManager* bar = runtime.FindFirst<ProgressBarManager>();
    bar->EncreasePoints(static_cast<int>(bar->PointsToWin()));
    Simulate(1.0f);
  }
  // Frames until another level scene has come and run its first frame.
  GameProcessManager* NextScene() {
    const ObjectId old = level->ObjectIdentity();
    for (int i = 0; i < 300; ++i) {
      Step();
      GameProcessManager* now = runtime.FindFirst<GameProcessManager>();
      if (now && now->ObjectIdentity() != old) {
        Step();
        return level = now;
      }
    }
    return nullptr;
  }

  TempDataDir data;
  AssetLibrary library;
  GameProcessManager* level = nullptr;
};
}  // namespace

TEST_F(ProgressionRun, TheFirstLevelShowsAtOnceAWinStoresTheNextAndTheClaimFadesIntoIt) {
  ASSERT_NE(level, nullptr);
  ASSERT_NE(LevelManager::Instance, nullptr);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_FALSE(CurtainShown());
  EXPECT_EQ(CurtainImage().Color.a, 0.0f);

  int storedAtWin = 0;
  GameProcessManager::OnWin.SubscribeCallback({}, this, [&storedAtWin] {
    storedAtWin = LevelManager::Instance->CurrentLevel();
  });
  Win();
  GameProcessManager::OnWin.UnsubscribeCallback(this);
  EXPECT_EQ(storedAtWin, 2);

  level->Claim();
  Simulate(0.2f);
  EXPECT_EQ(runtime.FindFirst<GameProcessManager>(), level);  // still fading to black
  EXPECT_TRUE(CurtainShown());
  ASSERT_NE(NextScene(), nullptr);
  EXPECT_EQ(level->CurrentLevel(), 2);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 2);  // level 2 is the build's second level scene
  EXPECT_TRUE(CurtainShown());               // a later level scene fades in
  EXPECT_GT(CurtainImage().Color.a, 0.5f);
  Simulate(0.6f);
  EXPECT_FALSE(CurtainShown());
}

TEST_F(ProgressionRun, ALossThenClaimPlaysTheSameLevelAgainAndStoresNothing) {
  level->Keep()->OnDefeat.Raise();
  level->Claim();
  ASSERT_NE(NextScene(), nullptr);
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_FALSE(data.Exists("LevelData.json"));
}
