/*
 * Checks how anchors, pivot, anchored position and size turn into screen pixels, with expected
 * rectangles worked out by hand. A test sizes the screen, builds rectangles through the UiWorld
 * fixture and compares ScreenRect() with those numbers, while the rest read offsets, positions,
 * safe area or canvas scale. One table of placements serves both the two-screen test and the
 * safe-area test. Screen is static state shared by the tests, so those that set a safe area clear
 * it again before they end.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "engine/ui/UiFixture.h"

namespace {
struct Placement {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchored, size;
  Rect at540x960;    // canvas scale 0.5, canvas 1080 x 1920
  Rect at1080x2400;  // canvas scale 1, canvas 1080 x 2400 (a taller phone)
};

void ExpectRect(Rect want, Rect got, const char* name) {
  EXPECT_NEAR(want.x, got.x, 1e-3f) << name;
  EXPECT_NEAR(want.y, got.y, 1e-3f) << name;
  EXPECT_NEAR(want.width, got.width, 1e-3f) << name;
  EXPECT_NEAR(want.height, got.height, 1e-3f) << name;
}

// Worked through for the first row at 540 x 960: the anchor is the canvas centre (540, 960), moved
// by (100, 50) to (640, 1010). Half the size goes off for the pivot, leaving the corner (540,
// 960), and scale 0.5 makes that (270, 480) with size 100 x 50.
const Placement kPlacements[] = {
    {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100},
     {270, 480, 100, 50}, {540, 1200, 200, 100}},
    {"stretched with offsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-60, -80},
     {10, 15, 510, 920}, {20, 30, 1020, 2320}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 100},
     {385, 900, 150, 50}, {770, 2280, 300, 100}},
    {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 120},
     {0, 20, 540, 60}, {0, 40, 1080, 120}},
};
}  // namespace

TEST(RectTransform, AnchorsPivotsAndOffsetsGiveTheScreenRectangleAtTwoScreenSizes) {
  for (const Placement& p : kPlacements) {
    for (int size = 0; size < 2; ++size) {
      // The canvas is 1080 wide at both sizes and only its height grows, so a placement that
      // ignored the vertical anchors would pass the first size and fail the second.
      UiWorld ui = size == 0 ? UiWorld(540, 960) : UiWorld(1080, 2400);
      RectTransform* r = ui.Rect(p.name, p.anchorMin, p.anchorMax, p.pivot, p.anchored, p.size);
      ExpectRect(size == 0 ? p.at540x960 : p.at1080x2400, r->ScreenRect(), p.name);
    }
  }
}

TEST(RectTransform, ChildIsPlacedInItsParentsRectangle) {
  UiWorld ui(540, 960);
  RectTransform* parent = ui.Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 400});
  // Right edge strip of the parent, 50 wide, full height.
  RectTransform* child = ui.Rect("Strip", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {50, 0}, parent->Object());
  ExpectRect({270, 480, 200, 200}, parent->ScreenRect(), "parent");
  // The parent's right edge is at 270 + 200 = 470 pixels, and the strip's 50 units are 25 pixels,
  // so it starts at 445.
  ExpectRect({445, 480, 25, 200}, child->ScreenRect(), "child");
  // Scaling the parent object scales the child on screen.
  parent->Object()->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect({357.5f, 480, 12.5f, 100}, child->ScreenRect(), "scaled child");
}

TEST(RectTransform, ARectangleFollowsANewParentAndAParentThatGainsItsOwnRectangle) {
  UiWorld ui(540, 960);
  RectTransform* panel = ui.Rect("Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {400, 400});
  RectTransform* strip = ui.Rect("Strip", {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {50, 0});
  ExpectRect({515, 0, 25, 960}, strip->ScreenRect(), "under the canvas");
  // With false the strip keeps its anchored values instead of its place on screen, so it moves to
  // the panel's right edge.
  strip->Object()->SetParent(panel->Object(), false);
  ExpectRect({445, 480, 25, 200}, strip->ScreenRect(), "moved under the panel");
  // A plain holder between canvas and strip: the screen is the parent rectangle, until the
  // holder gets a rectangle of its own.
  SceneObject* holder = ui.runtime.CreateObject("Holder");
  holder->SetParent(ui.canvas, false);
  strip->Object()->SetParent(holder, false);
  // The 540 x 960 screen size counts here as units measured from the holder's origin at (270,
  // 480). At scale 0.5 the right edge is 270 + 270 = 540 and the height 480.
  ExpectRect({515, 480, 25, 480}, strip->ScreenRect(), "under a plain holder");
  RectTransform* own = holder->AddComponent<RectTransform>();
  own->SetAnchors({0, 0}, {0.5f, 1});
  own->SetSizeDelta({0, 0});
  // The holder now spans the left half of the canvas, so the strip ends at 270 pixels and starts
  // at 245.
  ExpectRect({245, 0, 25, 960}, strip->ScreenRect(), "the holder's own rectangle");
}

TEST(RectTransform, OffsetsAreTheCornersFromTheAnchorsAndSettingOneKeepsTheOther) {
  UiWorld ui;
  RectTransform* r = ui.Rect("Box", {0.2f, 0.2f}, {0.8f, 0.4f}, {0.25f, 0.75f}, {30, -20}, {100, 60});
  // The lower corner is the anchored position less pivot times size: 0.25 * 100 = 25 and 0.75 * 60
  // = 45. The upper corner adds the remaining 75 and 15.
  EXPECT_EQ(r->OffsetMin(), Vec2(30 - 25, -20 - 45));
  EXPECT_EQ(r->OffsetMax(), Vec2(30 + 75, -20 + 15));
  const Vec2 min = r->OffsetMin();
  r->SetOffsetMax({200, 100});
  EXPECT_EQ(r->OffsetMin(), min);
  EXPECT_EQ(r->OffsetMax(), Vec2(200, 100));
  EXPECT_EQ(r->SizeDelta(), Vec2(200 - min.x, 100 - min.y));
}

TEST(RectTransform, MovingTheObjectMovesTheAnchoredPosition) {
  UiWorld ui(540, 960);
  RectTransform* r = ui.Rect("Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20});
  // World positions are screen pixels; one canvas unit is half a pixel here.
  r->Object()->SetPosition({300, 500, 7});
  // The canvas centre is pixel (270, 480), so the object lies 30 and 20 pixels from it, which is
  // 60 and 40 units. The z value is not scaled.
  EXPECT_EQ(r->AnchoredPosition(), Vec2(60, 40));
  EXPECT_FLOAT_EQ(r->AnchoredPosition3D().z, 7);
  r->SetAnchoredX(-100);
  EXPECT_NEAR(r->Object()->Position().x, 220, 1e-3f);
  EXPECT_NEAR(r->Object()->Position().y, 500, 1e-3f);
}

TEST(RectTransform, ScreenResizeKeepsAnchoredPlacement) {
  UiWorld ui(540, 960);
  RectTransform* r = ui.Rect("TopRight", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {300, 100});
  // Asked once at the old size, so that a rectangle kept from before the resize would show up
  // below.
  r->ScreenRect();
  Screen::SetSize(1080, 2400);
  ExpectRect({770, 2280, 300, 100}, r->ScreenRect(), "after resize");
  EXPECT_EQ(r->AnchoredPosition(), Vec2(-10, -20));
}

TEST(Screen, SafeAreaIsTheWholeScreenUntilSet) {
  Screen::SetSize(540, 960);
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
  Screen::SetSafeArea({0, 40, 540, 880});
  // A safe area that was set explicitly does not follow the resize; only the reset ties it to the
  // screen again.
  Screen::SetSize(600, 1000);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 40, 540, 880}));
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 600, 1000}));
}

TEST(Canvas, ScalesSoTheReferenceAlwaysFits) {
  Screen::SetSize(540, 960);
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 0.5f);
  Screen::SetSize(1920, 1080);  // landscape desktop: height decides
  // The smaller of the two ratios counts: 1920 / 1080 would leave the reference height cut off,
  // while 1080 / 1920 = 0.5625 fits it and widens the canvas to about 3413 units.
  EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), 1080.0f / 1920.0f);
  EXPECT_NEAR(Canvas::Size().x, 1920 / (1080.0f / 1920.0f), 1e-2f);
  EXPECT_NEAR(Canvas::Size().y, 1920, 1e-3f);
  Screen::SetSize(540, 960);
}

// A HUD canvas fitted to the safe area: the placements above, on a 1080 x 2400 phone with a
// 120-pixel notch and a 60-pixel home indicator, land inside the 2220 pixels between them.
TEST(RectTransform, ACanvasFittedToTheSafeAreaPlacesItsRectanglesInsideIt) {
  // Each is the 1080 x 2400 placement in a canvas 2220 high that starts at y 60. The top-right
  // one, for example, has its lower edge at 60 + 2220 - 20 - 100 = 2160.
  const Rect want[] = {{540, 1170, 200, 100}, {20, 90, 1020, 2140}, {770, 2160, 300, 100}, {0, 100, 1080, 120}};
  UiWorld ui(1080, 2400);
  ui.canvas->GetComponent<Canvas>()->FitSafeArea = true;
  Screen::SetSafeArea({0, 60, 1080, 2220});
  for (size_t i = 0; i < std::size(kPlacements); ++i) {
    const Placement& p = kPlacements[i];
    RectTransform* r = ui.Rect(p.name, p.anchorMin, p.anchorMax, p.pivot, p.anchored, p.size);
    ExpectRect(want[i], r->ScreenRect(), p.name);
  }
  Screen::ResetSafeArea();
}
