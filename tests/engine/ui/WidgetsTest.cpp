/*
 * Checks three widgets in a 540 x 960 world, where one canvas unit is half a pixel. The layout is
 * triggered directly on the canvas and read back as screen rectangles, the progress bar draws into
 * a list that keeps its quads, and the skeleton graphic is driven by running frames of a fixed
 * length. The expected pixels and times are worked out from the values each test sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "core/render/Picture.h"
#include "core/ui/HorizontalLayout.h"
#include "core/ui/ProgressBar.h"
#include "core/ui/SkeletonGraphic.h"
#include "core/ui/UiDrawList.h"
#include "engine/ui/UiFixture.h"

namespace {
// A draw list that keeps the geometry of each quad and ignores picture, colour and text. The
// corners are copied because the array belongs to the caller.
struct CapturedUi : UiDrawList {
  struct Q {
    Vec3 c[4];
    Vec2 uvMin, uvMax;
  };
  std::vector<Q> quads;
  void Quad(const Picture*, const Vec3 corners[4], Vec2 uvMin, Vec2 uvMax, Colour) override {
    quads.push_back({{corners[0], corners[1], corners[2], corners[3]}, uvMin, uvMax});
  }
  void TextBlock(const Text&, const Vec3*, float) override {}
};
}  // namespace

TEST(HorizontalLayout, LinesChildrenUpFromThePaddingWithSpacing) {
  UiWorld ui(540, 960);
  RectTransform* row = ui.Rect("Row", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {1000, 200});
  auto* layout = row->Object()->AddComponent<HorizontalLayout>();
  layout->PaddingLeft = 40;
  layout->Spacing = 10;
  // A's anchored position and B's corner pivot would put them elsewhere; the checks below hold
  // only if the layout places both by their boxes, whatever these say.
  RectTransform* a = ui.Rect("A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {100, 50}, row->Object());
  RectTransform* hidden = ui.Rect("Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {500, 50}, row->Object());
  RectTransform* b = ui.Rect("B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 80}, row->Object());
  hidden->Object()->SetActive(false);
  ui.canvas->GetComponent<Canvas>()->Layout();
  // Canvas units to pixels: x 0.5, the row's left edge at x = 0, its middle at y = 480.
  Rect ra = a->ScreenRect(), rb = b->ScreenRect();
  EXPECT_NEAR(ra.x, 20, 1e-3f);
  EXPECT_NEAR(ra.width, 50, 1e-3f);
  EXPECT_NEAR(ra.y + ra.height * 0.5f, 480, 1e-3f);
  // Left padding of 40 units, A's 100 and spacing of 10 make 150 units, or 75 pixels. Counting the
  // hidden child would add its 500 units and another spacing, giving 330.
  EXPECT_NEAR(rb.x, 20 + 50 + 5, 1e-3f);  // the switched-off child takes no room
  EXPECT_NEAR(rb.y + rb.height * 0.5f, 480, 1e-3f);
}

TEST(ProgressBar, DrawsItsValueOfThePictureFromTheLeft) {
  UiWorld ui(540, 960);
  RectTransform* r = ui.Rect("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
  auto* bar = r->Object()->AddComponent<ProgressBar>();
  bar->SetPicture(Picture::Get("bar"));
  const uint32_t before = bar->Revision();
  // Values above 1 draw the full bar; zero, negative and NaN values draw no quad at all. NaN has
  // to stay the last case, because the check after the loop reads the value it leaves in the bar.
  struct Case {
    float value, drawnShare;
  } cases[] = {{0.25f, 0.25f}, {1.2f, 1.0f}, {0, 0}, {-1, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    bar->SetValue(c.value);
    CapturedUi d;
    bar->CollectUi(d);
    if (c.drawnShare == 0) {
      EXPECT_TRUE(d.quads.empty()) << c.value;
      continue;
    }
    ASSERT_EQ(d.quads.size(), 1u);
    EXPECT_NEAR(d.quads[0].c[0].x, 170, 1e-3f);
    // The full bar is 200 pixels wide from x = 270 - 100 = 170, so 0.25 draws 50 pixels. The
    // texture range ends at 0.25 as well, so the picture is cut off, not squeezed.
    EXPECT_NEAR(d.quads[0].c[1].x - d.quads[0].c[0].x, 200 * c.drawnShare, 1e-3f) << c.value;
    EXPECT_NEAR(d.quads[0].uvMax.x, c.drawnShare, 1e-5f);
  }
  EXPECT_GT(bar->Revision(), before);
  EXPECT_TRUE(std::isnan(bar->Value()));  // kept as set; only the drawing clamps
}

TEST(SkeletonGraphic, PlaysTheNamedAnimationOnTrackZeroWithItsSpeed) {
  UiWorld ui;
  RectTransform* r = ui.Rect("Hand", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  auto* hand = r->Object()->AddComponent<SkeletonGraphic>();
  EXPECT_EQ(hand->GetCurrent(0), nullptr);
  SkeletonGraphic::TrackEntry& e = hand->SetAnimation(0, SkeletalAnimation{"tap"}, false);
  e.TimeScale = 2;
  ui.runtime.RunFrames(6, 0.05f);  // 0.3 s at speed 2: the 0.6 s tap has ended
  // An ended animation that does not loop stays the track's current entry, so its completion can
  // still be asked for.
  ASSERT_NE(hand->GetCurrent(0), nullptr);
  EXPECT_TRUE(hand->GetCurrent(0)->IsComplete());
  SkeletonGraphic::TrackEntry& loop = hand->SetAnimation(0, "drag", true);
  ui.runtime.RunFrames(50, 0.05f);  // 2.5 s: a looped drag never completes
  EXPECT_FALSE(loop.IsComplete());
  float dx, dy, scale;
  hand->Pose(dx, dy, scale);
  EXPECT_NE(dx, 0.0f);  // the hand is off its rest place mid-sweep
  // Track 1 is refused with an exception, not silently ignored.
  EXPECT_THROW(hand->SetAnimation(1, "drag", true), std::out_of_range);
}
