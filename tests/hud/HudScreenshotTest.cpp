#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/services/Random.h"
#include "core/ui/Canvas.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "hud/PauseManager.h"
#include "scenes/AssetLibrary.h"
#include "support/LevelScreenshot.h"

namespace {
// The first level scene drawn offscreen at the phone size, read back as a player would see it.
class HudScreenshotTest : public LevelScreenshotFixture {
 protected:
  HudScreenshotTest() {
    Screen::ResetSafeArea();
    runtime.LoadSceneNow(1);
    Step();
  }
  // Pixels in the box that are near the colour.
  int Count(int x0, int y0, int x1, int y1, int r, int g, int b) const { return CountPixels(x0, y0, x1, y1, Near(r, g, b)); }
};
}  // namespace

TEST_F(HudScreenshotTest, TheHintBeforeTheFirstTapThenThePauseScreenAreOnScreen) {
  Simulate(0.5f);
  Grab();
  ASSERT_EQ(w, 540);
  // The hint's white letters in level 1's place (canvas y 600 above the middle: about 780 px up).
  EXPECT_GT(Count(60, 740, 480, 820, 255, 255, 255), 800) << "hint text";
  // The vibration switch: a dark disc at the top left with a white phone in it.
  EXPECT_GT(Count(25, 880, 75, 935, 255, 255, 255), 40) << "phone icon";
  EXPECT_GT(Count(25, 880, 75, 935, 36, 37, 62), 200) << "switch disc";

  Tap({270, 420, 0});  // the wave starts
  Simulate(0.5f);
  Tap({50, 915, 0});  // the pause button took the switch's place
  Simulate(0.6f);
  Grab();
  // Title panel blue, resume green, restart orange, each with white letters, over a dimmed field.
  EXPECT_GT(Count(100, 650, 440, 730, 61, 123, 224), 5000) << "title panel";
  EXPECT_GT(Count(130, 420, 410, 480, 76, 201, 90), 5000) << "resume button";
  EXPECT_GT(Count(130, 320, 410, 370, 240, 138, 36), 4000) << "restart button";
  EXPECT_GT(Count(160, 430, 380, 470, 255, 255, 255), 300) << "resume label";
}

namespace {
// Level 5 in a landscape window: the play area is the middle 304 x 540, the world goes on beside it.
class LandscapeScreenshotTest : public LevelScreenshotFixture {
 protected:
  LandscapeScreenshotTest() : LevelScreenshotFixture(960, 540) {
    Screen::ResetSafeArea();
    runtime.LoadSceneNow(5);
    Step();
    Simulate(0.5f);
  }
  // Mean brightness of a window box (y up), and how far two grabs differ inside it.
  static double Mean(const std::vector<uint8_t>& rgb, int w, int h, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int k = 0; k < 3; ++k) sum += rgb[(static_cast<size_t>(h - 1 - y) * w + x) * 3 + k];
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
  }
  static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h, int x0, int x1) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = x0; x < x1; ++x)
        for (int k = 0; k < 3; ++k) {
          const size_t i = (static_cast<size_t>(y) * w + x) * 3 + k;
          n += std::abs(a[i] - b[i]) > 2;
        }
    return n;
  }
};
}  // namespace

TEST_F(LandscapeScreenshotTest, BesideThePlayAreaOnlyTheWorldShowsAndNoParkedPanel) {
  Grab();
  ASSERT_EQ(w, 960);
  ASSERT_EQ(h, 540);
  ASSERT_EQ(Screen::PlayArea(), (Rect{328, 0, 304, 540}));
  const std::vector<uint8_t> withUi = rgb;
  // The same frame with every canvas switched off: the bars must not change at all.
  for (Canvas* c : runtime.FindAll<Canvas>()) c->Object()->SetActive(false);
  runtime.RunFrames(1, 0.0f);
  Grab();
  EXPECT_EQ(Differing(withUi, rgb, w, h, 0, 328), 0) << "left bar";
  EXPECT_EQ(Differing(withUi, rgb, w, h, 632, 960), 0) << "right bar: the shop waits there, undrawn";
  EXPECT_GT(Differing(withUi, rgb, w, h, 328, 632), 1000) << "the HUD is drawn in the play area";
  // Dimmed scenery on both sides alike, not a dark panel on one of them.
  const double left = Mean(withUi, w, h, 20, 100, 300, 440), right = Mean(withUi, w, h, 660, 100, 940, 440);
  EXPECT_GT(right, 60.0);
  EXPECT_NEAR(left, right, 30.0);
}

namespace {
struct PhoneShape {
  int width, height;
  float topInset, bottomInset;  // the status bar or notch, and the home indicator, in pixels
};
// Level 1 on a phone held upright: the whole screen is the play area, the top panel under the
// cut-out at the top of the safe area.
class PhoneScreenshotTest : public LevelScreenshotFixture, public ::testing::WithParamInterface<PhoneShape> {
 protected:
  PhoneScreenshotTest() : LevelScreenshotFixture(GetParam().width, GetParam().height) {
    Screen::ResetSafeArea();
    Screen::SetSafeAreaInsets(GetParam().topInset, 0, GetParam().bottomInset, 0);
    runtime.LoadSceneNow(1);
    Step();
    Simulate(0.5f);
  }
  ~PhoneScreenshotTest() override { Screen::SetSafeAreaInsets(0, 0, 0, 0); }
  // The lowest row (counted down from the top edge) with a pixel of the vibration switch's disc.
  int SwitchTopFromTheTop() const {
    for (int down = 0; down < h / 4; ++down)
      if (CountPixels(0, h - 1 - down, w / 3, h - down, Near(36, 37, 62)) > 3) return down;
    return -1;
  }
};
}  // namespace

TEST_P(PhoneScreenshotTest, TheWholeScreenIsTheGameWithTheTopPanelUnderTheCutOut) {
  Grab();
  ASSERT_EQ(w, GetParam().width);
  ASSERT_EQ(Screen::PlayArea(), (Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}));
  // No dimmed strip above or below: the sky at the top and the keep's wall at the bottom are as
  // bright as in the middle of their bands.
  auto bright = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 3 * 110; };
  EXPECT_GT(CountPixels(0, h - 12, w, h, bright), w * 12 / 2) << "top rows";
  EXPECT_GT(CountPixels(0, 0, w, 12, bright), w * 12 / 2) << "bottom rows";
  // The switch starts just under the cut-out: the panel's 30 canvas units (times the canvas scale).
  const float scale = static_cast<float>(w) / 1080.0f;
  const int top = SwitchTopFromTheTop();
  EXPECT_NEAR(top, GetParam().topInset + 30 * scale, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Upright, PhoneScreenshotTest,
                         ::testing::Values(PhoneShape{390, 844, 47, 34}, PhoneShape{412, 915, 24, 16}),
                         [](const auto& shape) { return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height); });
