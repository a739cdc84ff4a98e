/*
 * Plays level one in a headless scene and checks the money it yields, on the result screens and in
 * the JSON files. PlayToWin shoots until OnWin has raised the wins counter, while the loss test
 * raises the spawner's events by hand. A reward travels in two steps: the end of the wave writes
 * it to AccruedMoneyData.json, and the wallet of the next scene start moves it into
 * MoneyData.json. A test that wants a given balance has to write the file before loading the
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/services/Random.h"
#include "core/ui/Image.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "economy/LosePanel.h"
#include "economy/MoneyManager.h"
#include "economy/WinPanel.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "flow/GameProcessManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "support/GameScene.h"

namespace {
// The first level scene, headless, with its wallet and result screens.
class ResultsWaveTest : public GameSceneFixture {
 protected:
  ResultsWaveTest() {
    // OnWin belongs to the class, not to a scene, so this subscription survives the reloads in the
    // tests. The destructor has to remove it, because the lambda holds this fixture.
    GameProcessManager::OnWin.SubscribeCallback({}, this, [this] { ++wins; });
    runtime.LoadSceneNow(1);
    Step();
  }
  ~ResultsWaveTest() override { GameProcessManager::OnWin.UnsubscribeCallback(this); }
  // Shoots at the unit nearest the keep whenever the launcher is ready, until the wave is won.
  void PlayToWin() {
    Tap({270, 400, 0});
    // At most 60 * 150 = 9000 frames are played, so a wave that is not won ends in a failed check
    // instead of a hang.
    for (int frame = 0; frame < 60 * 150 && wins == 0; ++frame) {
      FireAtNearestUnit();
      Step();
    }
  }
  int FileValue(const char* name) {
    // Takes the number after the first colon, so it suits files with one key: {"Money": 7} gives
    // 7, as stoi skips the space and stops at the brace.
    std::string json = data.Read(name);
    return std::stoi(json.substr(json.find(':') + 1));
  }

  int wins = 0;
};
}  // namespace

TEST_F(ResultsWaveTest, WinningLevelOneShowsTheRewardAndClaimingPaysItAtTheNextSceneStart) {
  data.Write("MoneyData.json", R"({"Money": 7})");
  runtime.LoadSceneNow(1);  // the wallet reads the file at scene creation
  Step();
  MoneyManager* wallet = runtime.FindFirst<MoneyManager>();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(Part<Text>(wallet, "Bar/MoneyText")->GetText(), "7");

  PlayToWin();
  ASSERT_EQ(wins, 1);
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 50);
  Simulate(5.0f);  // the sweep, then the screen's slide-ins and count-ups
  ASSERT_TRUE(LogHas("game win"));
  WinPanel* win = runtime.FindFirst<WinPanel>();
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->Panel->Object()->ActiveInHierarchy());
  EXPECT_EQ(win->WinText->GetText(), "WAVE 1 COMPLETED!");
  EXPECT_EQ(Part<Text>(win, "Panel/Reward/Count")->GetText(), "50");
  EXPECT_EQ(win->EnemyText->GetText(), std::string("x").append(std::to_string(win->KillSumm())));
  EXPECT_GE(win->KillSumm(), 1);
  EXPECT_EQ(Part<Text>(wallet, "Bar/MoneyText")->GetText(), "7");  // not paid during the scene
  EXPECT_EQ(FileValue("MoneyData.json"), 7);

  Tap(CentreOf(*win->ClaimButton));  // the button's click claims: the curtain fades, then the next scene
  // The id is copied while the old wallet still exists. Comparing ids also avoids mistaking a new
  // object at a reused address for the old one.
  const ObjectId oldWallet = wallet->Object()->Id();
  MoneyManager* next = wallet;
  for (int i = 0; i < 120 && next && next->Object()->Id() == oldWallet; ++i) {
    Step();
    next = runtime.FindFirst<MoneyManager>();
  }
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->Object()->Id(), oldWallet) << "the next scene started";
  // 7 from the file plus the reward of 50. The accrued file drops to 0 in the same step, so a
  // further scene start cannot pay it twice.
  EXPECT_EQ(next->Money(), 57);
  EXPECT_EQ(FileValue("MoneyData.json"), 57);
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 0);
  Simulate(0.6f);
  EXPECT_EQ(Part<Text>(next, "Bar/MoneyText")->GetText(), "57");
  EXPECT_FALSE(runtime.FindFirst<WinPanel>()->Panel->Object()->ActiveSelf());
}

TEST_F(ResultsWaveTest, ALossRecordsTheLoseScreensPartialReward) {
  EnemyManager* spawner = runtime.FindFirst<EnemyManager>();
  LosePanel* lose = runtime.FindFirst<LosePanel>();
  ASSERT_NE(lose, nullptr);
  Tap({270, 400, 0});
  for (int p : {3, 3}) spawner->OnEncreasePoints.Raise(p);  // 6 of 10 points: 50 x 0.6, halved
  // Arrivals are raised until the lose screen opens, so the test need not know the keep's hit
  // points; 20 is the cap.
  for (int i = 0; i < 20 && !Part<SceneObject>(lose, "Root")->ActiveSelf(); ++i) spawner->OnEnemyReachFinish.Raise();
  ASSERT_TRUE(Part<SceneObject>(lose, "Root")->ActiveSelf());
  EXPECT_EQ(lose->Rewards(), 15);
  EXPECT_EQ(FileValue("AccruedMoneyData.json"), 15);
  Simulate(2.0f);
  EXPECT_EQ(Part<Text>(lose, "Root/Reward/Count")->GetText(), "15");
  // Kills count events, not points: two raises of 3 points show x2.
  EXPECT_EQ(Part<Text>(lose, "Root/Kills/Count")->GetText(), "x2");
}
