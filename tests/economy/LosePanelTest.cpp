#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "core/ui/ProgressBar.h"
#include "economy/LosePanel.h"
#include "economy/ResultScreenKit.h"

namespace {
class LoseScreenTest : public ResultScreenFixture {
 protected:
  LoseScreenTest() {
    panel = Place<LosePanel>("economy/LoseScreen");  // slides in over 0.8 s
    root = Object("Root");
    banner = At<RectTransform>("Root/Banner");
    title = At<Text>("Root/Banner/Title");
    kills = At<Text>("Root/Kills/Count");
    reward = At<Text>("Root/Reward/Count");
    // A marker that no count-up would write, so the tests can tell whether the reward text has
    // been touched yet.
    reward->SetText("scene");
  }
  LosePanel* panel;
  SceneObject* root;
  RectTransform* banner;
  Text *title, *kills, *reward;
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
  // The share of the reward is halved when it is above 1, and the fraction is dropped: 10 / 20 *
  // 50 = 25, halved to 12.5, paid as 12.
  for (const Case& c : cases)
    EXPECT_EQ(LosePanel::PartialReward(c.points, c.toWin, c.reward), c.expected)
        << c.points << "/" << c.toWin << " of " << c.reward;
}

TEST_F(LoseScreenTest, HiddenUntilLaunchThenTitledCountedAndSlidIn) {
  panel->Initing(7, 6, 12);
  Step();
  EXPECT_FALSE(root->ActiveSelf());
  // The resting place, read before Launch moves the banner away, so the end of the slide can be
  // compared with it.
  const float bannerY = banner->AnchoredY();
  // Three events carrying 1 + 2 + 3 = 6 points: kills count the events, points add up their
  // values. Six is also the number needed, so the share is the whole reward.
  for (int p : {1, 2, 3}) spawner->OnEncreasePoints.Raise(p);
  EXPECT_EQ(panel->KillSumm(), 3);
  EXPECT_EQ(panel->PointsSumm(), 6);

  panel->Launch();
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_EQ(title->GetText(), "WAVE 7\nFAILED!");
  EXPECT_EQ(panel->Rewards(), 6);  // the whole wave: 12 halved
  Step();
  EXPECT_GT(banner->AnchoredY(), 1000);  // on its way down from 1180
  Simulate(0.6f);
  EXPECT_EQ(reward->GetText(), "scene");  // the count-up waits 0.8 x the slide: 0.64 s
  Simulate(0.5f);
  const int midway = std::stoi(reward->GetText());
  EXPECT_GE(midway, 0);
  EXPECT_LT(midway, 6);
  Simulate(1.0f);
  EXPECT_EQ(kills->GetText(), "x3");
  EXPECT_EQ(reward->GetText(), "6");
  EXPECT_FLOAT_EQ(banner->AnchoredY(), bannerY);
}

// Each part slides in from its fixed off-screen value and ends where the scene placed it.
TEST_F(LoseScreenTest, ThePartsSlideInFromTheirOffScreenValues) {
  panel->Initing(3, 10, 50);
  Step();
  const struct {
    const char* part;
    bool vertical;
    float from;
  } slides[] = {{"Root/Banner", true, 1180}, {"Root/Retry", true, -1300}, {"Root/Kills", false, -1000}, {"Root/Reward", false, 1000}};
  auto at = [&](const auto& s) {
    RectTransform* r = At<RectTransform>(s.part);
    return s.vertical ? r->AnchoredY() : r->AnchoredX();
  };
  std::vector<float> placed;
  for (const auto& s : slides) placed.push_back(at(s));
  panel->Launch();
  runtime.RunFrames(1, 0.0f);  // the tweens take their start values at their first update
  for (const auto& s : slides) EXPECT_FLOAT_EQ(at(s), s.from) << s.part;
  Simulate(0.85f);  // the template's slides take 0.8 s
  for (size_t i = 0; i < std::size(slides); ++i) EXPECT_FLOAT_EQ(at(slides[i]), placed[i]) << slides[i].part;
}

TEST_F(LoseScreenTest, NoPointsShowsNoKillsAndNoMoney) {
  panel->Initing(1, 10, 50);
  Step();
  panel->Launch();
  Simulate(2.0f);
  EXPECT_EQ(panel->Rewards(), 0);
  EXPECT_EQ(kills->GetText(), "x0");
  // The text must change from its marker to 0, so a zero reward is still written.
  EXPECT_EQ(reward->GetText(), "0");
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
  // The same panel is set up and launched repeatedly, so each Launch must build the title from the
  // latest Initing.
  for (const auto& c : cases) {
    panel->Initing(c.level, 10, 50);
    panel->Launch();
    EXPECT_EQ(title->GetText(), c.title);
  }
}

TEST(LoseWaveShare, TheWaveTextGivesTheShareInWholePercentRoundedDown) {
  EXPECT_EQ(LosePanel::WaveText("{percent}% OF THE WAVE", 0.87f), "87% OF THE WAVE");
  EXPECT_EQ(LosePanel::WaveText("SO CLOSE! {percent}%", 0.999f), "SO CLOSE! 99%");  // not done
  EXPECT_EQ(LosePanel::WaveText("{percent}/{percent}", 0.5f), "50/50");
  EXPECT_EQ(LosePanel::WaveText("{percent}", 0.29f), "29");  // 0.29f is a hair below
  EXPECT_EQ(LosePanel::WaveText("no number", 0.3f), "no number");
}

TEST_F(LoseScreenTest, AWaveLostNearItsEndReadsAsANearMissAndOneLostEarlyDoesNot) {
  const struct {
    int points;
    const char* text;
  } cases[] = {{17, "SO CLOSE! 85% DONE"}, {6, "30% OF THE WAVE"}, {0, "0% OF THE WAVE"}};
  for (const auto& c : cases) {
    LosePanel* lose = Place<LosePanel>("economy/LoseScreen");
    ProgressBar* fill = At<ProgressBar>("Root/Wave/Bar/Fill");
    Text* text = At<Text>("Root/Wave/Label");
    ASSERT_TRUE(fill && text);
    lose->Initing(3, 20, 50);
    Step();
    if (c.points) spawner->OnEncreasePoints.Raise(c.points);
    lose->Launch();
    EXPECT_EQ(text->GetText(), c.text);
    Simulate(2.5f);
    EXPECT_NEAR(fill->Value(), c.points / 20.0f, 1e-4f) << c.text;  // the fill glides up to the share
  }
}
