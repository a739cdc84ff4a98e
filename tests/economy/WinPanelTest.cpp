/*
 * Plays a won level on a win panel and checks what the player then sees: title, counted-up kills
 * and reward, skin card, phrases and the row of squares. The fixture holds a catalogue of three
 * skins at levels 5, 10 and 12, so the level a test wins decides which form of the skin display it
 * meets. A test calls Initing, steps a frame, raises any kill events on the spawner, then calls
 * LevelComplete and lets simulated time run until the animations have ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/render/Picture.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/Image.h"
#include "economy/WinPanel.h"
#include "economy/ResultScreenKit.h"
#include "shop/SkinsSO.h"

namespace {
// The 16 bytes are 2 x 2 pixels of four bytes each; the content does not matter, as a test knows a
// picture by its name.
const Picture* Pic(const char* name) { return Picture::Create(name, 2, 2, std::vector<uint8_t>(16, 255)); }

class WinScreenTest : public ResultScreenFixture {
 protected:
  WinScreenTest() {
    // The gaps between the levels are 5 (from 5 to 10) and 2 (from 10 to 12), which gives the
    // square row both of its layouts.
    skins->Skins = {{5, Pic("first"), Pic("first_win")}, {10, Pic("second"), Pic("second_win")},
                    {12, Pic("third"), Pic("third_win")}};
    panel = Place<WinPanel>("economy/WinScreen", [&](DeclaredFields& f) { f.Table("_skinSO", skins); });
    rewardCount = At<Text>("Panel/Reward/Count");
    unlockPhrase = Object("Panel/UnlockPhrase");
    soonPhrase = Object("Panel/SoonPhrase");
    squares = At<HorizontalLayout>("Panel/Squares");
    // A marker text: as long as it is still there, the kill count-up has not written anything.
    panel->EnemyText->SetText("scene");
  }
  // Wins `level` after `kills` kills and lets every animation run out.
  void Win(int level, int reward = 50, int kills = 0) {
    panel->Initing(level, reward);
    Step();
    for (int i = 0; i < kills; ++i) spawner->OnEncreasePoints.Raise(3);
    panel->LevelComplete();
    // Long enough for the 0.8 s wait and the count-up after it, so callers read final texts.
    Simulate(2.5f);
  }
  std::vector<bool> Opened() const {
    std::vector<bool> out;
    for (const Ref<Image>& s : panel->Squares()) out.push_back(s->Sprite == panel->OpenedSprite);
    return out;
  }
  static bool Shown(const SceneObject* o) { return o->ActiveSelf(); }

  std::shared_ptr<SkinsSO> skins = std::make_shared<SkinsSO>();
  WinPanel* panel;
  Text* rewardCount;
  SceneObject *unlockPhrase, *soonPhrase;
  HorizontalLayout* squares;
};
}  // namespace

TEST_F(WinScreenTest, HiddenUntilTheSweepEndsThenTitledWithTheWonLevelAndCountsKillsUpToThen) {
  panel->Initing(6, 90);
  Step();
  EXPECT_FALSE(panel->Panel->Object()->ActiveSelf());
  for (int i = 0; i < 12; ++i) spawner->OnEncreasePoints.Raise(2);
  panel->LevelComplete();
  spawner->OnEncreasePoints.Raise(2);  // after LevelComplete: not counted
  // Events are counted, not their points: 12 raises of 2 points give 12 kills, not 24.
  EXPECT_EQ(panel->KillSumm(), 12);
  EXPECT_TRUE(panel->Panel->Object()->ActiveSelf());
  EXPECT_EQ(panel->WinText->GetText(), "WAVE 6 COMPLETED!");
  Simulate(0.7f);
  EXPECT_EQ(panel->EnemyText->GetText(), "scene");  // the count-ups wait 0.8 s
  Simulate(0.5f);
  // At 0.7 + 0.5 = 1.2 s the count-up has run for 0.4 s, so the number must lie strictly between
  // its ends.
  const int midway = std::stoi(rewardCount->GetText());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 90);
  Simulate(1.0f);
  EXPECT_EQ(panel->EnemyText->GetText(), "x12");
  EXPECT_EQ(rewardCount->GetText(), "90");
  EXPECT_EQ(panel->Panel->Color, Colour(0, 0, 0, 0.15f));
}

TEST_F(WinScreenTest, NoKillsAndNoRewardShowZeroes) {
  Win(1, 0, 0);
  EXPECT_EQ(panel->EnemyText->GetText(), "x0");
  EXPECT_EQ(rewardCount->GetText(), "0");
}

TEST_F(WinScreenTest, ASkinThatUnlocksNextLevelShowsTheUnlockPhraseAndTheTurningGlow) {
  Win(4);  // next level 5, the first skin's level
  EXPECT_TRUE(panel->Squares().empty());
  EXPECT_EQ(panel->SkinCard->Sprite->Name(), "first_win");
  EXPECT_TRUE(Shown(unlockPhrase));
  EXPECT_FALSE(Shown(soonPhrase));
  EXPECT_FALSE(panel->SkinCardOff->Object()->ActiveSelf());
  SceneObject* glow = panel->Glow->Object();
  EXPECT_TRUE(glow->ActiveSelf());
  EXPECT_TRUE(glow->LocalScale() == Vec3::One());
  // Only a change of angle is checked, so this holds for any turning speed that does not make
  // whole turns in 0.75 s.
  const float angle = glow->LocalEulerAngles().z;
  Simulate(0.75f);
  EXPECT_NE(glow->LocalEulerAngles().z, angle);
  // The phrase pulses between its scale and 1.2 for good.
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    // The largest scale is kept because the pulse may be at any phase here, and no frame has to
    // land exactly on the peak of 1.2.
    largest = std::max(largest, unlockPhrase->LocalScale().x);
  }
  EXPECT_GT(largest, 1.1f);
}

TEST_F(WinScreenTest, TheSquareRowShowsTheLevelsBetweenThePreviousSkinAndTheNext) {
  Win(6);  // next level 7, between the skins of levels 5 and 10
  // The row has 10 - 5 = 5 squares, one for each level of the gap, and 7 - 5 = 2 of them are open.
  EXPECT_EQ(Opened(), (std::vector<bool>{true, true, false, false, false}));
  for (const Ref<Image>& s : panel->Squares()) EXPECT_EQ(s->Object()->Parent(), squares->Object());
  EXPECT_FLOAT_EQ(squares->PaddingLeft, -160);
  EXPECT_FLOAT_EQ(squares->Spacing, 70);  // the scene's
  EXPECT_TRUE(Shown(soonPhrase));
  EXPECT_FALSE(Shown(unlockPhrase));
  EXPECT_TRUE(panel->SkinCardOff->Object()->ActiveSelf());
  EXPECT_FALSE(panel->Glow->Object()->ActiveSelf());
}

TEST_F(WinScreenTest, AGapOfTwoLevelsPullsTheTwoSquaresTogether) {
  Win(10);  // next level 11, between the skins of levels 10 and 12
  // Here 12 - 10 = 2 squares, of which 11 - 10 = 1 is open.
  EXPECT_EQ(Opened(), (std::vector<bool>{true, false}));
  EXPECT_FLOAT_EQ(squares->Spacing, -240);
  EXPECT_FLOAT_EQ(squares->PaddingLeft, 0);
}

TEST_F(WinScreenTest, TheFirstSkinOfTheCatalogueStillAheadMakesNoSquares) {
  Win(2);  // next level 3; the first skin needs 5, and nothing comes before it
  EXPECT_TRUE(panel->Squares().empty());
  EXPECT_TRUE(Shown(soonPhrase));
  EXPECT_TRUE(panel->SkinCardOff->Object()->ActiveSelf());
}

TEST_F(WinScreenTest, WithNoSkinLeftBothCardsHideAndThePhrasesKeepTheirSceneState) {
  // Set by hand to one hidden and one shown, so a panel that touched either phrase in this case
  // would be noticed.
  soonPhrase->SetActive(false);
  unlockPhrase->SetActive(true);
  Win(12);
  EXPECT_TRUE(panel->Squares().empty());
  EXPECT_FALSE(panel->SkinCard->Object()->ActiveSelf());
  EXPECT_FALSE(panel->SkinCardOff->Object()->ActiveSelf());
  EXPECT_FALSE(Shown(soonPhrase));
  EXPECT_TRUE(Shown(unlockPhrase));
}

// Every slide starts from its fixed off-screen value and the skin card from scale 0, then all
// end where the scene placed them.
TEST_F(WinScreenTest, TheSlidesStartFromTheirOffScreenValuesAndTheSkinCardScalesInFromNothing) {
  // These positions must be set before LevelComplete, because the slides have to end on them
  // again.
  panel->WinImage->SetAnchoredPosition({0, 100});
  panel->ClaimButton->SetAnchoredPosition({0, -600});
  panel->EnemyPanel->SetAnchoredPosition({-200, 0});
  panel->MoneyPanel->SetAnchoredPosition({200, 0});
  // A scale other than 1 shows that the card grows back to its placed scale and not simply to 1.
  panel->SkinCard->Object()->SetLocalScale({1.5f, 1.5f, 1});
  panel->Initing(6, 90);
  Step();
  panel->LevelComplete();
  runtime.RunFrames(1, 0.0f);  // the tweens take their start values at their first update
  EXPECT_FLOAT_EQ(panel->WinImage->AnchoredY(), 1330.0f);
  EXPECT_FLOAT_EQ(panel->ClaimButton->AnchoredY(), -2400.0f);
  EXPECT_FLOAT_EQ(panel->EnemyPanel->AnchoredX(), -1000.0f);
  EXPECT_FLOAT_EQ(panel->MoneyPanel->AnchoredX(), 1000.0f);
  EXPECT_FLOAT_EQ(panel->SkinCard->Object()->LocalScale().x, 0.0f);
  Simulate(1.1f);  // _duration is 1 s
  EXPECT_FLOAT_EQ(panel->WinImage->AnchoredY(), 100.0f);
  EXPECT_FLOAT_EQ(panel->ClaimButton->AnchoredY(), -600.0f);
  EXPECT_FLOAT_EQ(panel->EnemyPanel->AnchoredX(), -200.0f);
  EXPECT_FLOAT_EQ(panel->MoneyPanel->AnchoredX(), 200.0f);
  EXPECT_FLOAT_EQ(panel->SkinCard->Object()->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(panel->SkinCard->Object()->LocalScale().y, 1.5f);
}
