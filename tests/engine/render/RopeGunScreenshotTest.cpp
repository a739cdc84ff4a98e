#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/render/Camera.h"
#include "core/scene/Runtime.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "launcher/Canon.h"
#include "launcher/RopeGun.h"
#include "launcher/RopeGunVisual.h"
#include "scenes/AssetLibrary.h"
#include "support/TempDataDir.h"

// Level 1 drawn offscreen with the slingshot skin saved, its shell pulled back: the rope's two
// strands show in its red from each fork tip to the pulled shell.
TEST(RopeGunScreenshot, ThePulledRopeIsDrawnFromTheForkTipsToTheShell) {
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  TempDataDir data;
  data.Write("SkinData.json", R"({"Skin":3})");
  Runtime runtime;
  Window::Def def;
  def.width = 540, def.height = 960, def.hidden = true, def.vsync = false;
  Window window(def);
  Screen::SetSize(540, 960);
  GlRenderer renderer(runtime);
  PointerInput input(runtime);
  AssetLibrary library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets");
  library.InstallScenes();
  runtime.LoadSceneNow(1);
  const float dt = 1.0f / 60;
  runtime.Frame(dt);
  input.Down(0, {270, 500, 0});  // the first tap starts the wave and moves the camera to the game view
  runtime.Frame(dt);
  input.Up(0, {270, 500, 0});
  runtime.RunSeconds(2.0f, dt);

  auto* slingshot = dynamic_cast<RopeGun*>(runtime.FindFirst<Canon>()->GunCurent());
  ASSERT_TRUE(slingshot);
  input.Down(0, {270, 520, 0});
  runtime.Frame(dt);
  for (int i = 1; i <= 8; ++i) {
    input.Move(0, {270.0f + 6 * i, 520.0f - 30 * i, 0});
    runtime.Frame(dt);
  }
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  renderer.ReadPixels(rgb, w, h);
  ASSERT_EQ(w, 540);

  const LineRenderer* rope = runtime.FindFirst<RopeGunVisual>()->Rope();
  const Camera* camera = Camera::Main();
  const Vec3 pouch = camera->WorldToScreenPoint(rope->GetPosition(1));
  for (int end : {0, 2}) {
    SCOPED_TRACE(end);
    const Vec3 tip = camera->WorldToScreenPoint(rope->GetPosition(end));
    int red = 0;
    for (float t = 0.2f; t <= 0.8f; t += 0.05f) {
      const Vec3 p = tip + (pouch - tip) * t;
      // Pixels rows run from the top; screen y grows upwards.
      const uint8_t* px = &rgb[(static_cast<size_t>(h - 1 - static_cast<int>(p.y)) * w + static_cast<int>(p.x)) * 3];
      red += px[0] > 150 && px[1] < 100 && px[2] < 100;
    }
    EXPECT_GE(red, 8) << "most samples along the strand are the rope's red";
  }
}
