/*
 * Drives a page swiper with taps, drags and direct calls, lets simulated time pass, and checks
 * where the content ends up and which page changes were raised. The fixture builds a three-page
 * swiper on page 1 and logs the current page at each raise. Page n rests at x = -200 * (n - 1), so
 * page 3 is at -400. Glides take 0.5 s, which is why most checks of a final position first
 * simulate 0.6 s or more.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/scene/Time.h"
#include "shop/PageSwiper.h"
#include "shop/UiKit.h"

namespace {
// Three pages of 200 canvas units (100 screen pixels at 540 x 960) on a container that covers
// the screen, so every press lands on it.
class PageSwiperTest : public UiKit {
 protected:
  static constexpr float kPage = 200.0f;
  static constexpr float kPagePixels = 100.0f;

  PageSwiperTest() {
    // Holds the new objects back until the constructor ends, so the swiper comes alive with its
    // width, duration and page count already set.
    Runtime::BuildScope scope(runtime);
    // The width leaves room for paging: 6000 units reach out on each side, so even shifted 400
    // left for page 3 the container still spans the 1080-unit screen.
    container = Rect("Pages", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {12000, 1920});
    container->Object()->AddComponent<Image>()->Color = {1, 1, 1, 0};
    swiper = container->Object()->AddComponent<PageSwiper>();
    swiper->pageWidth = kPage;
    swiper->easingDuration = 0.5f;
    swiper->TotalAvaliablePages = 3;
    // Reads the page inside the callback, so the tests also prove that CurrentPage is already
    // updated when the signal is raised.
    swiper->PageChanged.SubscribeCallback({}, this, [this] { changedAt.push_back(swiper->CurrentPage()); });
  }
  // Drags by `pages` page widths (positive: the finger moves left), in steps, and releases.
  void Drag(float pages) {
    const Vec3 from{270, 480, 0};
    const Vec3 to{270 - pages * kPagePixels, 480, 0};
    input.Down(0, from);
    Step();
    // The fourth move already lands on the end point, so the release adds no travel. Drag(0.3f)
    // goes from x = 270 to 240, which is 60 canvas units.
    for (int i = 1; i <= 4; ++i) {
      input.Move(0, from + (to - from) * (i / 4.0f));
      Step();
    }
    input.Up(0, to);
    Step();
  }
  float X() { return container->AnchoredX(); }

  RectTransform* container = nullptr;
  PageSwiper* swiper = nullptr;
  std::vector<int> changedAt;
};
}  // namespace

TEST_F(PageSwiperTest, AnInstantTurnPlacesThePageAndRaisesAtOnceAndPagesOutsideTheRangeDoNothing) {
  swiper->ChangeCurrentPage(2, false);
  EXPECT_EQ(X(), -kPage);
  EXPECT_EQ(changedAt, std::vector<int>{2});
  // 0 and 4 lie just outside pages 1 to 3. The full second that follows would let a wrongly
  // started glide finish and raise, so it could not go unnoticed.
  swiper->ChangeCurrentPage(0, false);
  swiper->ChangeCurrentPage(4, true);
  Simulate(1.0f);
  EXPECT_EQ(swiper->CurrentPage(), 2);
  EXPECT_EQ(X(), -kPage);
  EXPECT_EQ(changedAt.size(), 1u);
}

TEST_F(PageSwiperTest, DragsTurnAsManyPagesAsTheyReachAndStayInsideTheRange) {
  struct Case {
    int startPage;
    float pages;
    int endPage;
  };
  const std::vector<Case> cases = {
      {1, 0.3f, 2},   // a fifth of a page or more turns one
      {1, 1.0f, 3},   // a whole page turns two
      {2, 0.15f, 2},  // too short: glides back
      {1, -0.5f, 1},  // nothing before the first page
      {3, 0.6f, 3},   // nothing past the last available page
      {3, -0.4f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from page " + std::to_string(c.startPage) + ", " + std::to_string(c.pages) + " pages");
    swiper->ChangeCurrentPage(c.startPage, false);
    // The instant turn above may have raised too; only the drag's own raise should count.
    changedAt.clear();
    Drag(c.pages);
    // One frame after the release the glide is still under way, even when it leads back to the
    // starting page: 0.15 of a page from page 2 pulls the content 30 units past -200.
    EXPECT_NE(X(), -kPage * static_cast<float>(c.startPage - 1)) << "the content followed the finger";
    Simulate(0.6f);
    EXPECT_EQ(swiper->CurrentPage(), c.endPage);
    EXPECT_NEAR(X(), -kPage * static_cast<float>(c.endPage - 1), 1e-3f);
    EXPECT_EQ(changedAt, std::vector<int>{c.endPage}) << "every move that ends raises once";
    EXPECT_FALSE(swiper->IsSwiping());
  }
}

TEST_F(PageSwiperTest, WhileDraggedTheContentStaysUnderTheFingerAtAnyCanvasScaleNotOneUnitAPixel) {
  swiper->ChangeCurrentPage(2, false);
  input.Down(0, {300, 480, 0});
  Step();
  input.Move(0, {260, 480, 0});
  Step();
  EXPECT_NEAR(X(), -kPage - 80.0f, 1e-3f) << "40 pixels are 80 canvas units at half scale";
  EXPECT_TRUE(swiper->IsSwiping());
  input.Up(0, {260, 480, 0});
  Step();
}

TEST_F(PageSwiperTest, ClicksInTheOuterQuartersTurnOnePageAndTheMiddleHalfDoesNothing) {
  // On a 540-pixel screen the outer quarters end at 135 and 405, so 60 and 480 are inside them and
  // 270 is not. With no page before the first, this click raises nothing, unlike a short drag,
  // which raises when it has glided back.
  Tap({60, 480, 0});  // the left quarter on page 1
  Simulate(0.6f);
  EXPECT_EQ(swiper->CurrentPage(), 1);
  EXPECT_TRUE(changedAt.empty());
  Tap({270, 480, 0});
  Simulate(0.6f);
  EXPECT_TRUE(changedAt.empty());
  Tap({480, 480, 0});
  Simulate(0.6f);
  EXPECT_EQ(swiper->CurrentPage(), 2);
  Tap({60, 480, 0});
  Simulate(0.6f);
  EXPECT_EQ(changedAt, (std::vector<int>{2, 1}));
}

TEST_F(PageSwiperTest, AMoveEasesInAndOutAndStandsStillAtTimeScaleZero) {
  swiper->ChangeCurrentPage(2, true);
  // A fifth of the duration: at constant speed the content would have covered exactly 40 units, so
  // staying below that shows the slow start.
  Simulate(0.1f);
  const float early = -X();
  Simulate(0.15f);
  const float middle = -X();
  EXPECT_LT(early, kPage * 0.2f) << "slow start";
  EXPECT_NEAR(middle, kPage * 0.5f, kPage * 0.1f);
  Time::SetTimeScale(0);
  Simulate(0.5f);
  EXPECT_EQ(-X(), middle);
  EXPECT_TRUE(changedAt.empty());
  // Half of the glide, 0.25 s, is still to run, so 0.4 s at normal speed is enough to finish it.
  Time::SetTimeScale(1);
  Simulate(0.4f);
  EXPECT_EQ(X(), -kPage);
  EXPECT_EQ(changedAt, std::vector<int>{2});
}

TEST_F(PageSwiperTest, AResetGlidesToTheFirstPageQuietlyAndAMoveToWhereItIsEndsAtOnce) {
  swiper->ChangeCurrentPage(3, false);
  changedAt.clear();
  swiper->ResetPageSwiper();
  Simulate(0.6f);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_TRUE(changedAt.empty());
  EXPECT_EQ(swiper->CurrentPage(), 3) << "kept until the next turn";
  // Animation is asked for, but the reset left x at 0, so the move ends and raises within this
  // call; no frame is stepped before the check.
  swiper->ChangeCurrentPage(1, true);  // already there
  EXPECT_EQ(changedAt, std::vector<int>{1});
}

TEST_F(PageSwiperTest, APageWidthThatIsNotPositiveIsRefusedNamingTheObjectAndTheFieldAndTurnsNothing) {
  // NaN is listed because it is neither above nor below zero: a test for width <= 0 alone would
  // let it through.
  for (float width : {0.0f, -50.0f, std::nanf("")}) {
    SCOPED_TRACE("pageWidth " + std::to_string(width));
    logLines.clear();
    const size_t failures = runtime.FailureCount();
    PageSwiper* bad = nullptr;
    {
      Runtime::BuildScope scope(runtime);
      RectTransform* rect = Rect("BadPages", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
      bad = rect->Object()->AddComponent<PageSwiper>();
      bad->pageWidth = width;
      bad->TotalAvaliablePages = 3;
    }
    // Checked after the scope has closed, since the width is judged when the swiper comes alive
    // and not when the field is assigned.
    EXPECT_EQ(runtime.FailureCount(), failures + 1);
    EXPECT_TRUE(LogHas("\"Canvas/BadPages\"") && LogHas("pageWidth must be positive"))
        << (logLines.empty() ? "" : logLines.back());
    // Kept in the scene all the same, a drag on it measures no pages and settles back on page 1.
    PointerEventData drag;
    drag.PressPosition = {300, 480, 0};
    drag.Position = {100, 480, 0};
    // Calling the handlers directly reaches this swiper whatever lies under the pointer. The
    // 200-pixel drag would be two pages at the fixture's width.
    bad->HandleDrag(drag);
    bad->HandleEndDrag(drag);
    Simulate(0.6f);
    EXPECT_EQ(bad->CurrentPage(), 1);
    EXPECT_EQ(bad->Object()->GetComponent<RectTransform>()->AnchoredX(), 0.0f);
  }
}

TEST_F(PageSwiperTest, NonFiniteDragsAreIgnored) {
  swiper->ChangeCurrentPage(2, false);
  changedAt.clear();
  const float inf = std::numeric_limits<float>::infinity();
  for (float x : {inf, -inf, std::nanf("")}) {
    SCOPED_TRACE("drag to x " + std::to_string(x));
    PointerEventData drag;
    drag.PressPosition = {300, 480, 0};
    drag.Position = {x, 480, 0};
    // Were such an x applied, the container's position would itself become infinite or NaN, and
    // easing from there could not be relied on to bring it back to -200.
    swiper->HandleDrag(drag);
    EXPECT_EQ(X(), -kPage) << "the content stays put";
    EXPECT_FALSE(swiper->IsSwiping());
    // The release must not turn a page either, although the drag before it was ignored.
    swiper->HandleEndDrag(drag);
    Simulate(0.6f);
    EXPECT_EQ(swiper->CurrentPage(), 2);
    EXPECT_EQ(X(), -kPage);
  }
}
