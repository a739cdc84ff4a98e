/*
 * Checks the hit-point bar built from the game's own template: when its panel shows and hides, how
 * the red and yellow lines shrink, and where it stands on screen. Decrease moves the red line at
 * once and the yellow one after a wait, while Show opens the panel and restarts its hiding time.
 * The lines are read back as right insets, so a larger number means a shorter line. Moments are
 * measured from a start time taken just before the hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render/Camera.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "enemies/HitPointBar.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"

namespace {
// The real bar template under a canvas, following a point in front of a camera.
class HitPointBarTest : public RuntimeFixture {
 protected:
  HitPointBarTest() {
    // The size is fixed so that projected positions do not depend on the machine's display.
    Screen::SetSize(540, 960);
    SceneObject* cam = runtime.CreateObject("Camera");
    cam->SetPosition({0, 10, -30});
    cam->AddComponent<Camera>();
    canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    point = runtime.CreateObject("BarPoint");
    point->SetPosition({3, 4, 10});
  }
  HitPointBar* Bar(int maxPoints) {
    HitPointBar* bar = runtime.Instantiate(*library.Template("enemies/HitPointBar").GetComponent<HitPointBar>(), canvas);
    bar->SetMaxPoints(maxPoints);
    bar->SetTarget(point);
    // Runs the bar's first frame, which hides the panel; tests that need a hit before that frame
    // build the bar themselves.
    Step();
    return bar;
  }
  // The template's parts, by the paths its fields name.
  static RectTransform* Line(HitPointBar* b, const char* colour) {
    return b->Object()->Find(std::string("Panel/Lines/") + colour)->GetComponent<RectTransform>();
  }
  // For a stretched rect the right inset is the negated offsetMax.x: an offset of -600 reads as
  // 600, and a full line reads as 0.
  static float Red(HitPointBar* b) { return -Line(b, "Red")->OffsetMax().x; }
  static float Yellow(HitPointBar* b) { return -Line(b, "Yellow")->OffsetMax().x; }
  static bool Shown(HitPointBar* b) { return b->Object()->Find("Panel")->ActiveSelf(); }
  // Simulates up to an absolute moment, so rounding to whole steps does not add up over several
  // calls. With 1 s gone, Until(t0, 2.9f) runs another 1.9 s.
  void Until(float t0, float t) { Simulate(t0 + t - runtime.TimeSinceStart()); }

  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
  SceneObject* canvas;
  SceneObject* point;
};
}  // namespace

TEST_F(HitPointBarTest, HiddenUntilAHitThenShownUntilTwoSecondsAfterTheLastHit) {
  HitPointBar* bar = Bar(3);
  EXPECT_FALSE(Shown(bar));
  const float t0 = runtime.TimeSinceStart();
  bar->Show();
  EXPECT_TRUE(Shown(bar));
  Until(t0, 1.0f);
  bar->Show();
  // The first wait would have ended at 2.0 s; the second, begun at 1.0 s, ends at 3.0 s, between
  // the two checks.
  Until(t0, 2.9f);
  EXPECT_TRUE(Shown(bar)) << "the second hit restarted the wait";
  Until(t0, 3.1f);
  EXPECT_FALSE(Shown(bar));
}

TEST_F(HitPointBarTest, AHitBeforeTheBarsFirstFrameStillShowsIt) {
  // A unit hit in the physics step right after its spawn: the step comes before the new bar's
  // first frame, whose hiding must not swallow that hit.
  HitPointBar* bar = runtime.Instantiate(*library.Template("enemies/HitPointBar").GetComponent<HitPointBar>(), canvas);
  bar->SetMaxPoints(3);
  bar->SetTarget(point);
  const float t0 = runtime.TimeSinceStart();
  bar->Show();
  bar->Decrease(2);
  Step();
  EXPECT_TRUE(Shown(bar));
  // The first frame must keep the new level as well as the open panel.
  EXPECT_EQ(Red(bar), 600.0f);
  Until(t0, 2.1f);
  EXPECT_FALSE(Shown(bar)) << "and hides 2 s after that hit";
}

TEST_F(HitPointBarTest, TheRedLineJumpsAndTheYellowOneSlidesAfterItFromAFifthOfASecondOn) {
  struct Case {
    int maxPoints;
    std::vector<int> hitPointsLeft;  // one hit each, a second apart
    float from, to;                  // the last hit's slide
  };
  const std::vector<Case> cases = {{3, {2}, 0, 600}, {3, {2, 1}, 600, 1250}, {2, {1}, 0, 915}};
  for (const Case& c : cases) {
    HitPointBar* bar = Bar(c.maxPoints);
    // Plays all hits but the last; one second each is enough for the wait of 0.2 s and the slide
    // of 0.7 s to finish.
    for (size_t i = 0; i + 1 < c.hitPointsLeft.size(); ++i) {
      bar->Decrease(c.hitPointsLeft[i]);
      Simulate(1.0f);
    }
    const float t0 = runtime.TimeSinceStart();
    bar->Decrease(c.hitPointsLeft.back());
    EXPECT_EQ(Red(bar), c.to) << c.maxPoints;
    Until(t0, 0.18f);
    EXPECT_EQ(Yellow(bar), c.from) << c.maxPoints;
    Until(t0, 0.55f);
    // 0.55 s is the middle of a slide running from 0.2 to 0.9 s. For the second case that is (600
    // + 1250) / 2 = 925, give or take 32.5.
    EXPECT_NEAR(Yellow(bar), (c.from + c.to) / 2, (c.to - c.from) * 0.05f) << c.maxPoints;
    Until(t0, 0.95f);
    EXPECT_EQ(Yellow(bar), c.to) << c.maxPoints;
    EXPECT_FALSE(bar->IsDecrease());
  }
}

TEST_F(HitPointBarTest, ASecondHitDuringASlideRetargetsItWithoutRestartingItsTime) {
  HitPointBar* bar = Bar(3);
  const float t0 = runtime.TimeSinceStart();
  bar->Decrease(2);
  Until(t0, 0.3f);
  bar->Decrease(1);
  EXPECT_EQ(Red(bar), 1250);
  Step();
  // The slide has run about 0.1 s of its 0.7 s, now from 600 towards 1250.
  EXPECT_NEAR(Yellow(bar), 600 + 650 * (0.1f + kDelta) / 0.7f, 20.0f);
  Until(t0, 0.88f);
  EXPECT_LT(Yellow(bar), 1250);
  // The first hit's end time of 0.9 s still holds; a slide begun anew at 0.3 s would run until 1.0
  // s.
  Until(t0, 0.93f);
  EXPECT_EQ(Yellow(bar), 1250);
  Until(t0, 1.5f);
  EXPECT_EQ(Yellow(bar), 1250) << "the second hit's own wait found the slide running and changed nothing";
}

TEST_F(HitPointBarTest, UnitsOfOtherSizesEmptyAnEqualShareOfTheLinePerHitPointLost) {
  struct Case {
    int maxPoints, hitPointsLeft;
    float share;  // of the line left red
  } cases[] = {{1, 0, 0}, {4, 3, 0.75f}, {4, 1, 0.25f}, {7, 5, 5.0f / 7}, {4, -1, 0}};
  for (const Case& c : cases) {
    HitPointBar* bar = Bar(c.maxPoints);
    // Taken before the hit, while the line is still full, as the base for both shares.
    const float full = Line(bar, "Red")->Size().x;
    bar->Decrease(c.hitPointsLeft);
    EXPECT_NEAR(Line(bar, "Red")->Size().x / full, c.share, 0.001f) << c.maxPoints << " " << c.hitPointsLeft;
    Simulate(1.0f);
    EXPECT_NEAR(Line(bar, "Yellow")->Size().x / full, c.share, 0.001f) << c.maxPoints << " " << c.hitPointsLeft;
  }
}

TEST_F(HitPointBarTest, TheBarFollowsItsPointOnScreenEveryFrame) {
  HitPointBar* bar = Bar(2);
  Camera* camera = Camera::Main();
  const Vec3 offset{0, 0, 0};  // the template's _positionOffset
  // Reads the point anew on every call, so the same check serves before and after the move.
  auto expected = [&] { return camera->WorldToScreenPoint(point->Position()) + offset; };
  EXPECT_LT((bar->Object()->Position() - expected()).Magnitude(), 0.01f);
  point->SetPosition({-8, 2, 40});
  Step();
  EXPECT_LT((bar->Object()->Position() - expected()).Magnitude(), 0.01f);
  Rect r = bar->Object()->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(r.Center().x, expected().x, 0.5f);
}

// The levels are fixed insets: the template's lines must be as wide as they assume.
TEST_F(HitPointBarTest, TheTemplatesLinesFitTheInsetsAndNeverTakeAPointer) {
  HitPointBar* bar = Bar(3);
  const float full = Line(bar, "Red")->Size().x;
  const std::vector<std::pair<float, float>> levels = {{600, 2.0f / 3}, {1250, 1.0f / 3}, {915, 1.0f / 2}};
  for (auto [inset, share] : levels) {
    HitPointBar::SetRight(*Line(bar, "Red"), inset);
    EXPECT_NEAR(Line(bar, "Red")->Size().x / full, share, 0.03f) << inset;
  }
  std::vector<Image*> images;
  bar->Object()->GetComponentsInChildren(images, true);
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(images.empty());
  for (Image* i : images) EXPECT_FALSE(i->RaycastTarget) << i->Object()->Path() << " would swallow taps on the field";
}
