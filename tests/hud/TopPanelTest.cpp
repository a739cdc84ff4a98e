/*
 * Drives the top bar, the pause screen, the safe-area rectangle and the tap button through a
 * runtime whose time the tests advance by hand. The fixture builds the bar and the pause screen on
 * two canvases and links them, so pausing through the manager also moves the bar's pause button. A
 * fixture test first calls Initing, which parks that button, then starts a slide, simulates part
 * or all of its length and reads positions, active flags and the time scale. The last two tests
 * build their own runtime and set the screen size themselves.
 */
#include <gtest/gtest.h>

#include "core/scene/Time.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "hud/HudButton.h"
#include "hud/PauseManager.h"
#include "hud/SafeArea.h"
#include "hud/TopPanel.h"
#include "support/ActionCounter.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "support/UiRect.h"

namespace {
// A top panel over three rectangles at scene x 120 (switch), -30 (wallet) and 90 (pause), and a
// pause screen whose title stands at y 400 and whose buttons stand at x 10 and -10.
class TopPanelTest : public RuntimeFixture {
 protected:
  // The scope lasts to the end of the constructor, so both trees exist and their fields are linked
  // before it closes. Fields are set by string name, so the spelling here has to stay the same as
  // the one declared.
  TopPanelTest() {
    Runtime::BuildScope scope(runtime);
    SceneObject* root = runtime.CreateObject("Top");
    root->AddComponent<Canvas>();
    haptic = Rect("Haptic", root, {120, -40});
    money = Rect("Money", root, {-30, -40});
    pause = Rect("Pause", root, {90, -40});
    panel = root->AddComponent<TopPanel>();
    DeclaredFields(*panel)
        .Set("_hapticButton", haptic)
        .Set("_moneyPanel", money)
        .Set("_Pause", pause);

    SceneObject* screenRoot = runtime.CreateObject("PauseScreen");
    screenRoot->AddComponent<Canvas>();
    screen = Rect("Panel", screenRoot, {0, 0});
    title = Rect("Title", screen->Object(), {35, 400});
    restart = Rect("Restart", screen->Object(), {10, -200});
    resume = Rect("Resume", screen->Object(), {-10, -50});
    screen->Object()->SetActive(false);
    pauser = screenRoot->AddComponent<PauseManager>();
    DeclaredFields(*pauser)
        .Set("_pausePanel", screen)
        .Set("_puseTextPanel", title)
        .Set("_restart", restart)
        .Set("_resume", resume)
        .Set("_topPanel", panel)
        .Set("_duration", 0.5f);
  }
  RectTransform* Rect(const char* name, SceneObject* parent, Vec2 at) {
    return UiRect(runtime, name, parent, {.anchored = at});
  }
  bool Open() const { return screen->Object()->ActiveSelf(); }

  RectTransform *haptic, *money, *pause, *screen, *title, *restart, *resume;
  TopPanel* panel;
  PauseManager* pauser;
};
}  // namespace

TEST_F(TopPanelTest, ThePanelSwapsTheWalletAndSwitchForThePauseButtonAsTheWaveStartsAndEnds) {
  panel->Initing();
  EXPECT_FLOAT_EQ(pause->AnchoredX(), -200.0f);  // parked at once
  Simulate(0.35f);
  EXPECT_FLOAT_EQ(money->AnchoredX(), -30);
  EXPECT_FLOAT_EQ(haptic->AnchoredX(), 120);
  EXPECT_FLOAT_EQ(pause->AnchoredX(), -200.0f);

  panel->LaunchGame();
  // At 0.15 s the button is still strictly between -200 and 90; 0.2 s later, 0.35 s in all, it has
  // arrived.
  Simulate(0.15f);
  EXPECT_GT(pause->AnchoredX(), -200.0f);  // on its way
  EXPECT_LT(pause->AnchoredX(), 90);
  Simulate(0.2f);
  EXPECT_FLOAT_EQ(money->AnchoredX(), 500.0f);
  EXPECT_FLOAT_EQ(haptic->AnchoredX(), -200.0f);
  EXPECT_FLOAT_EQ(pause->AnchoredX(), 90);
  EXPECT_FLOAT_EQ(pause->AnchoredY(), -40);  // slides move x only

  // Hiding during play stops at x -100, short of the -200 used for parking, and showing goes back
  // to the scene's own x of 90.
  panel->HidePauseButton();
  Simulate(0.35f);
  EXPECT_FLOAT_EQ(pause->AnchoredX(), -100.0f);
  panel->ShowPauseButton();
  Simulate(0.35f);
  EXPECT_FLOAT_EQ(pause->AnchoredX(), 90);

  // The end of the wave takes away the pause button only; the wallet and the switch stay where
  // LaunchGame sent them.
  panel->EndGame();
  Simulate(0.35f);
  EXPECT_FLOAT_EQ(pause->AnchoredX(), -200.0f);
  EXPECT_FLOAT_EQ(money->AnchoredX(), 500.0f);
  EXPECT_FLOAT_EQ(haptic->AnchoredX(), -200.0f);
}

TEST_F(TopPanelTest, PausingSlidesTheScreenInThenStopsTheGameAndResumingStartsItAtOnce) {
  panel->Initing();
  Step();
  // Parked before the first frame, whatever the scene put where.
  EXPECT_EQ(title->AnchoredPosition(), Vec2(0, 2500));
  // The buttons give up their scene heights of -200 and -50 for 0, as the title gives up its x of
  // 35. The other coordinate is kept as the place to slide to.
  EXPECT_EQ(restart->AnchoredPosition(), Vec2(1400, 0));
  EXPECT_EQ(resume->AnchoredPosition(), Vec2(-1400, 0));
  EXPECT_FALSE(Open());

  pauser->LauncPause();
  EXPECT_TRUE(Open());
  // With _duration at 0.5, 0.4 s falls inside the slide and 0.55 s past its end, which is when the
  // time scale drops to 0.
  Simulate(0.4f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);  // the game runs while the screen slides in
  Simulate(0.15f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(title->AnchoredPosition(), Vec2(0, 400));
  EXPECT_EQ(restart->AnchoredPosition(), Vec2(10, 0));
  EXPECT_EQ(resume->AnchoredPosition(), Vec2(-10, 0));
  EXPECT_FLOAT_EQ(pause->AnchoredX(), -100.0f);
  const float stopped = Time::TimeSinceStart();
  Simulate(1.0f);
  EXPECT_FLOAT_EQ(Time::TimeSinceStart(), stopped);

  pauser->Unpause();
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  // The scale is back before any frame runs, while the screen stays active until its own 0.5 s
  // slide out is over.
  Simulate(0.4f);
  EXPECT_TRUE(Open());
  Simulate(0.15f);
  EXPECT_FALSE(Open());
  EXPECT_EQ(title->AnchoredPosition(), Vec2(0, 2500));
  EXPECT_EQ(restart->AnchoredPosition(), Vec2(1400, 0));
  EXPECT_FLOAT_EQ(pause->AnchoredX(), 90);
}

TEST_F(TopPanelTest, ASlideEndingAfterTheOppositePressNeitherStopsTheGameBehindAClosingScreenNorClosesAStoppedOne) {
  panel->Initing();
  Step();
  pauser->LauncPause();
  Simulate(0.2f);
  pauser->Unpause();  // resumed while sliding in: the slide-in's end must not stop the game
  // At 0.2 s the slide-in had 0.3 s left, so 0.6 s covers both its end and the full 0.5 s slide
  // out.
  Simulate(0.6f);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Open());

  pauser->LauncPause();
  Simulate(0.6f);
  pauser->Unpause();
  Simulate(0.2f);
  pauser->LauncPause();  // paused again while sliding out: the slide-out's end must not close it
  Simulate(0.6f);
  EXPECT_TRUE(Open());
  EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_EQ(resume->AnchoredPosition(), Vec2(-10, 0));
}

TEST(SafeAreaTest, TheRectangleTakesTheSafeAreaAsAnchors) {
  struct Case {
    Rect area;
    Vec2 min, max;
  };
  // Anchors are fractions of the screen: 27 / 540 and 48 / 960 give 0.05, while (27 + 486) / 540
  // and (48 + 864) / 960 give 0.95.
  for (Case c : {Case{{0, 0, 540, 960}, {0, 0}, {1, 1}}, Case{{27, 48, 486, 864}, {0.05f, 0.05f}, {0.95f, 0.95f}}}) {
    Runtime runtime;
    Screen::SetSize(540, 960);
    Screen::SetSafeArea(c.area);
    RectTransform* rect;
    {
      Runtime::BuildScope scope(runtime);
      SceneObject* o = runtime.CreateObject("Safe");
      rect = o->AddComponent<RectTransform>();
      rect->SetSizeDelta({-10, -20});
      o->AddComponent<SafeArea>();
    }
    EXPECT_NEAR(rect->AnchorMin().x, c.min.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().y, c.min.y, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().x, c.max.x, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().y, c.max.y, 1e-6f);
    EXPECT_EQ(rect->SizeDelta(), Vec2(-10, -20));  // offsets kept
  }
  // The safe area is set through the Screen class, not the runtime, so the last case would
  // otherwise carry over to later tests.
  Screen::ResetSafeArea();
}

TEST(HudButtonTest, ATapRaisesItsActionsAndAPressShrinksItUntilRelease) {
  Runtime runtime;
  Screen::SetSize(540, 960);
  Screen::ResetSafeArea();
  PointerInput input(runtime);
  HudButton* button;
  ActionCounter* presses;
  {
    Runtime::BuildScope scope(runtime);
    SceneObject* root = runtime.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    SceneObject* o = runtime.CreateObject("Button", root);
    o->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    o->AddComponent<Image>();
    button = o->AddComponent<HudButton>();
    presses = runtime.CreateObject("Presses")->AddComponent<ActionCounter>();
    DeclaredFields(*button).Set("_pressedScale", 0.9).Listeners("_actions", {{presses, "Count"}});
  }
  runtime.RunFrames(1, 1 / 60.0f);
  Time::SetTimeScale(0);  // the pause screen's buttons work with the game stopped
  input.Down(0, {270, 480, 0});
  runtime.RunFrames(1, 1 / 60.0f);
  EXPECT_TRUE(button->IsHeld());
  // One frame is enough for the shrink even at time scale 0, so it can't depend on game time
  // passing.
  EXPECT_NEAR(button->Object()->LocalScale().x, 0.9f, 1e-6f);
  input.Up(0, {270, 480, 0});
  runtime.RunFrames(1, 1 / 60.0f);
  EXPECT_EQ(presses->Counted(), 1);
  EXPECT_FALSE(button->IsHeld());
  EXPECT_EQ(button->Object()->LocalScale(), Vec3(1, 1, 1));
  input.Down(0, {20, 20, 0});  // off the button
  input.Up(0, {20, 20, 0});
  runtime.RunFrames(1, 1 / 60.0f);
  EXPECT_EQ(presses->Counted(), 1);
}
