#include <gtest/gtest.h>

#include "core/render/Camera.h"
#include "launcher/Canon.h"
#include "launcher/RopeGun.h"
#include "launcher/RopeGunVisual.h"
#include "support/LevelScreenshot.h"

namespace {
class RopeGunScreenshot : public LevelScreenshotFixture {};
}  // namespace

// Level 1 drawn offscreen with the slingshot skin saved, its shell pulled back: the rope's two
// strands show in its red from each fork tip to the pulled shell.
TEST_F(RopeGunScreenshot, ThePulledRopeIsDrawnFromTheForkTipsToTheShell) {
  data.Write("SkinData.json", R"({"Skin":3})");
  runtime.LoadSceneNow(1);
  Step();
  input.Down(0, {270, 500, 0});  // the first tap starts the wave and moves the camera to the game view
  Step();
  input.Up(0, {270, 500, 0});
  Simulate(2.0f);

  auto* slingshot = dynamic_cast<RopeGun*>(runtime.FindFirst<Canon>()->GunCurent());
  ASSERT_TRUE(slingshot);
  input.Down(0, {270, 520, 0});
  Step();
  for (int i = 1; i <= 8; ++i) {
    input.Move(0, {270.0f + 6 * i, 520.0f - 30 * i, 0});
    Step();
  }
  Grab();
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
      const uint8_t* px = At(static_cast<int>(p.x), static_cast<int>(p.y));
      red += px[0] > 150 && px[1] < 100 && px[2] < 100;
    }
    EXPECT_GE(red, 8) << "most samples along the strand are the rope's red";
  }
}
