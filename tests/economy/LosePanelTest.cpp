#include <gtest/gtest.h>

#include "economy/LosePanel.h"
#include "hud/HudFixture.h"

namespace {
class LoseScreenTest : public HudFixture {
 protected:
  LoseScreenTest() {
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("LoseScreen");
    panel = o->AddComponent<LosePanel>();
    SceneObject* root = runtime.CreateObject("Root", o);
    root->AddComponent<RectTransform>();
    panel->_loseRootPanel = root;
    panel->_loseTopPanel = Ui<RectTransform>("Banner", root);
    panel->_loseTopPanelText = Ui<Text>("Title", root);
    panel->_loseButton = Ui<RectTransform>("Retry", root);
    panel->_enemyCounter = Ui<RectTransform>("Kills", root);
    panel->_enemyCounterText = Ui<Text>("KillCount", root);
    panel->_moneyCounter = Ui<RectTransform>("Reward", root);
    panel->_moneyCounterText = Ui<Text>("RewardCount", root);
    panel->_enemyManager = spawner;
    panel->_duration = 0.5f;
    panel->_rateSpeed = 1.0f;
    panel->_moneyCounterText->SetText("scene");
  }
  LosePanel* panel;
};
}  // namespace

TEST(LoseReward, ThePartialRewardFollowsTheShareOfPointsInSinglePrecision) {
  struct Case {
    int points;
    float toWin, reward;
    int expected;
  };
  const Case cases[] = {
      {10, 20, 50, 12},  // 25, halved
      {0, 20, 50, 0},
      {1, 2, 2, 1},      // exactly 1 is not halved
      {1, 2, 3, 0},      // 1.5 halved
      {1, 2, 4, 1},
      {5, 6, 12, 4},     // the ratio lands just below 5/6
      {1, 3, 3, 0},      // just above 1, so halved
      {20, 20, 100, 50},
      {5, 0, 100, 0},    // a row that needs no points pays nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(LosePanel::PartialReward(c.points, c.toWin, c.reward), c.expected)
        << c.points << "/" << c.toWin << " of " << c.reward;
}

TEST_F(LoseScreenTest, HiddenUntilLaunchThenTitledCountedAndSlidIn) {
  panel->Initing(7, 6, 12);
  Step();
  EXPECT_FALSE(panel->_loseRootPanel->ActiveSelf());
  const float bannerY = panel->_loseTopPanel->AnchoredY();
  for (int p : {1, 2, 3}) spawner->OnEncreasePoints.Raise(p);
  EXPECT_EQ(panel->KillSumm(), 3);
  EXPECT_EQ(panel->PointsSumm(), 6);

  panel->Launch();
  EXPECT_TRUE(panel->_loseRootPanel->ActiveSelf());
  EXPECT_EQ(panel->_loseTopPanelText->GetText(), "WAVE 7\nFAILED!");
  EXPECT_EQ(panel->Rewards(), 6);  // the whole wave: 12 halved
  Step();
  EXPECT_GT(panel->_loseTopPanel->AnchoredY(), 1000);  // on its way down from 1180
  EXPECT_EQ(panel->_moneyCounterText->GetText(), "scene");  // the count-up waits 0.8 x the slide
  Simulate(0.6f);
  const int midway = std::stoi(panel->_moneyCounterText->GetText());
  EXPECT_GE(midway, 0);
  EXPECT_LT(midway, 6);
  Simulate(1.0f);
  EXPECT_EQ(panel->_enemyCounterText->GetText(), "x3");
  EXPECT_EQ(panel->_moneyCounterText->GetText(), "6");
  EXPECT_FLOAT_EQ(panel->_loseTopPanel->AnchoredY(), bannerY);
}

TEST_F(LoseScreenTest, NoPointsShowsNoKillsAndNoMoney) {
  panel->Initing(1, 10, 50);
  Step();
  panel->Launch();
  Simulate(2.0f);
  EXPECT_EQ(panel->Rewards(), 0);
  EXPECT_EQ(panel->_enemyCounterText->GetText(), "x0");
  EXPECT_EQ(panel->_moneyCounterText->GetText(), "0");
}

TEST_F(LoseScreenTest, TheTitleShowsTheLevelNumberExactlyAtAnySize) {
  Step();
  const struct {
    int level;
    const char* title;
  } cases[] = {
      {16777217, "WAVE 16777217\nFAILED!"},  // 2^24 + 1: no float holds it
      {2147483647, "WAVE 2147483647\nFAILED!"},
  };
  for (const auto& c : cases) {
    panel->Initing(c.level, 10, 50);
    panel->Launch();
    EXPECT_EQ(panel->_loseTopPanelText->GetText(), c.title);
  }
}
