#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/services/Random.h"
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
