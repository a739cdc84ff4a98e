/*
 * Checks CustomButton alone and then ButtonShop, which slides a shop button on and off the screen.
 * A press sinks the button and raises _pointerDown, and a click raises _actions. In the second
 * fixture _actions calls the shop's TapButton, which raises OnTapButton and starts the slide out.
 * UiKit's fieldTaps counts the taps that reach the play field, so the tests can tell whether a
 * touch was kept by the button.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/render/Picture.h"
#include "shop/ButtonShop.h"
#include "shop/CustomButton.h"
#include "shop/UiKit.h"
#include "support/ActionCounter.h"
#include "support/DeclaredFields.h"

namespace {
class CustomButtonTest : public UiKit {
 protected:
  CustomButtonTest() {
    Runtime::BuildScope scope(runtime);
    rect = Rect("Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200});
    image = rect->Object()->AddComponent<Image>();
    image->SetSprite(Picture::Get("button"));
    button = rect->Object()->AddComponent<CustomButton>();
    clickCount = runtime.CreateObject("Clicks")->AddComponent<ActionCounter>();
    downCount = runtime.CreateObject("Downs")->AddComponent<ActionCounter>();
    // The two counters tell a press from a click. The depth of 6 is the distance the position
    // checks expect.
    DeclaredFields(*button)
        .Set("_pressingDepth", 6)
        .Listeners("_actions", {{clickCount, "Count"}})
        .Listeners("_pointerDown", {{downCount, "Count"}});
  }
  Vec3 At() { return CentreOf(*rect); }

  RectTransform* rect = nullptr;
  Image* image = nullptr;
  CustomButton* button = nullptr;
  ActionCounter* clickCount = nullptr;
  ActionCounter* downCount = nullptr;
  int Clicks() const { return clickCount->Counted(); }
  int Downs() const { return downCount->Counted(); }
};
}  // namespace

TEST_F(CustomButtonTest, AHeldButtonSinksAndShowsItsPressedPictureAndAClickRaisesItsAction) {
  DeclaredFields(*button).Set("_clickedSprite", "panel");
  const Vec3 rest = rect->Object()->Position();
  Press(At());
  const Vec3 sunk = rest + Vec3{0, -6, 0};
  EXPECT_EQ(rect->Object()->Position(), sunk);
  EXPECT_EQ(image->GetSprite(), Picture::Get("panel"));
  EXPECT_EQ(Downs(), 1);
  EXPECT_EQ(Clicks(), 0);
  // At() now gives the centre of the sunk button, so the offset lifts the release back towards the
  // place that was pressed.
  Release(At() + Vec3{0, 6, 0});
  EXPECT_EQ(rect->Object()->Position(), rest);
  EXPECT_EQ(image->GetSprite(), Picture::Get("button"));
  EXPECT_EQ(Clicks(), 1);
  EXPECT_EQ(fieldTaps, 0) << "the button keeps the press from the play field";
}

TEST_F(CustomButtonTest, WithoutAPressedPictureItOnlySinksAlongItsOwnDownAxis) {
  // Turned by 90 degrees about z, the button's own down axis lies along x. The check takes the
  // absolute value, so it does not depend on which way the turn goes.
  rect->Object()->SetRotation(Quat::Euler({0, 0, 90}));
  const Vec3 rest = rect->Object()->Position();
  // Kept from before the press, because the centre moves as the button sinks.
  const Vec3 at = At();
  Press(at);
  EXPECT_EQ(image->GetSprite(), Picture::Get("button"));
  const Vec3 moved = rect->Object()->Position() - rest;
  EXPECT_NEAR(std::abs(moved.x), 6.0f, 1e-3f) << "turned a quarter, it sinks sideways";
  EXPECT_NEAR(moved.y, 0.0f, 1e-3f);
  Release(at);
  EXPECT_EQ(rect->Object()->Position(), rest);
}

TEST_F(CustomButtonTest, IgnorePressAndSwitchingOffMakeItInert) {
  const Vec3 rest = rect->Object()->Position();
  button->IgnorePress = true;
  Tap(At());
  EXPECT_EQ(rect->Object()->Position(), rest);
  EXPECT_EQ(Clicks() + Downs(), 0);
  // Cleared again so that the second half tests switching off by itself.
  button->IgnorePress = false;
  button->SetEnabled(false);
  Tap(At());
  EXPECT_EQ(Clicks() + Downs(), 0);
  EXPECT_EQ(fieldTaps, 0) << "an inert button still covers the play field";
}

TEST_F(CustomButtonTest, SwitchedOffWhileHeldItComesBackUp) {
  DeclaredFields(*button).Set("_clickedSprite", "panel");
  const Vec3 rest = rect->Object()->Position();
  Press(At());
  // No release has come yet, so switching off has to restore both the position and the picture.
  button->SetEnabled(false);
  EXPECT_EQ(rect->Object()->Position(), rest);
  EXPECT_EQ(image->GetSprite(), Picture::Get("button"));
  button->SetEnabled(true);
  // A release that raised the button without checking that it was still down would leave it 6
  // above its rest position.
  Release(At());
  EXPECT_EQ(rect->Object()->Position(), rest) << "the release after it came up moves nothing";
}

namespace {
class ButtonShopTest : public UiKit {
 protected:
  ButtonShopTest() {
    Runtime::BuildScope scope(runtime);
    background = Rect("Shop", {1, 1}, {1, 1}, {-130, -300}, {230, 210});
    shop = background->Object()->AddComponent<ButtonShop>();
    // Anchored from corner to corner with no extra size, the pressable part fills the background
    // and slides with it, so a tap at the background's centre hits it.
    RectTransform* pressable = Rect("Button", {0, 0}, {1, 1}, {0, 0}, {0, 0}, background->Object());
    pressable->Object()->AddComponent<Image>();
    press = pressable->Object()->AddComponent<CustomButton>();
    arrow = Rect("Arrow", {0, 0.5f}, {0, 0.5f}, {-10, 0}, {90, 70}, background->Object());
    DeclaredFields(*shop)
        .Set("_customButton", press)
        .Set("_background", background)
        .Set("_arrow", arrow);
    // The link under test: a click on the button reaches TapButton, and opens then counts what the
    // shop raises.
    DeclaredFields(*press).Listeners("_actions", {{shop, "TapButton"}});
    shop->OnTapButton.SubscribeCallback({}, this, [this] { ++opens; });
  }
  Vec3 ButtonAt() { return CentreOf(*background); }

  RectTransform* background = nullptr;
  RectTransform* arrow = nullptr;
  ButtonShop* shop = nullptr;
  CustomButton* press = nullptr;
  int opens = 0;
};
}  // namespace

TEST_F(ButtonShopTest, ATapOpensTheShopAndSlidesOutAndShowBringsItBack) {
  Step();
  EXPECT_EQ(shop->StartPosX(), -130.0f);
  Tap(ButtonAt());
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(shop->IsMove());
  // A tap during the slide must not open the shop a second time, so the count stays at 1.
  Tap(ButtonAt());  // still sliding
  EXPECT_EQ(opens, 1);
  Simulate(0.35f);
  EXPECT_FALSE(shop->IsMove());
  EXPECT_EQ(background->AnchoredX(), 400.0f);
  shop->Show();
  // The slide back is still between its ends after 0.15 seconds and has arrived after 0.35 in
  // total.
  Simulate(0.15f);
  EXPECT_GT(background->AnchoredX(), -130.0f);
  EXPECT_LT(background->AnchoredX(), 400.0f);
  Simulate(0.2f);
  EXPECT_EQ(background->AnchoredX(), -130.0f);
  Tap(ButtonAt());
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(fieldTaps, 0);
}

TEST_F(ButtonShopTest, TheArrowBobsBetweenItsPlaceAndMinusFifty) {
  // The start values lie far outside the arrow's path, so the first frame replaces both. The
  // tolerance of 1 below allows for frames that miss the exact turning points.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 90; ++i) {
    Step();
    low = std::min(low, arrow->AnchoredX());
    high = std::max(high, arrow->AnchoredX());
  }
  EXPECT_NEAR(low, -50.0f, 1.0f);
  EXPECT_NEAR(high, -10.0f, 1.0f);
}

TEST_F(ButtonShopTest, TheFirstFieldTapSlidesItAwayForGoodAndSwitchesItsPressOff) {
  TapField();
  EXPECT_EQ(fieldTaps, 1);
  EXPECT_TRUE(shop->IsGameStart());
  EXPECT_FALSE(press->Enabled());
  Simulate(0.4f);
  EXPECT_EQ(background->AnchoredX(), 400.0f);
  // Called directly, because the switched-off button can no longer pass on a tap.
  shop->TapButton();  // no longer opens, whoever calls it
  EXPECT_EQ(opens, 0);
}

TEST_F(ButtonShopTest, AFieldTapDuringASlideSwitchesItOffInPlaceAndTheNextTapSlidesItOut) {
  Step();
  Tap(ButtonAt());
  Simulate(0.35f);
  shop->Show();
  // One frame gets the slide back in under way before the field is tapped.
  Step();
  TapField();  // during the slide back in
  EXPECT_FALSE(press->Enabled());
  Simulate(0.4f);
  EXPECT_EQ(background->AnchoredX(), -130.0f) << "left where the slide ended";
  TapField();
  Simulate(0.4f);
  EXPECT_EQ(background->AnchoredX(), 400.0f);
  // The single opening is the button tap at the start; neither field tap adds one.
  EXPECT_EQ(opens, 1);
}

TEST_F(ButtonShopTest, HideImmidiatelyTakesItOffTheScreenAtOnce) {
  shop->HideImmidiately();
  // Checked without running a frame, so the object has to be switched off within the call itself.
  EXPECT_FALSE(background->Object()->ActiveSelf());
  TapField();
  EXPECT_EQ(fieldTaps, 1);
  EXPECT_EQ(opens, 0);
}
