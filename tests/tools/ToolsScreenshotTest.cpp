/*
 * Loads the first level, draws it offscreen and counts coloured pixels around the places where
 * known objects should appear. World positions go through the main camera to screen points, and a
 * small box round each point is searched for red or icy blue. One test looks at the tools on the
 * field, the other at a unit's hit point bar before and after it hides.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/physics/BoxCollider.h"
#include "core/render/Camera.h"
#include "core/ui/Canvas.h"
#include "core/services/Random.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "engine/render/GlRenderer.h"
#include "engine/window/Window.h"
#include "scenes/AssetLibrary.h"
#include "services/PoolManager.h"
#include "support/LevelScreenshot.h"

namespace {
// Level 1 drawn offscreen at the phone size, read back as a player would see it.
class ToolsScreenshot : public LevelScreenshotFixture {
 protected:
  ToolsScreenshot() {
    // The safe area is static state, so it is reset before the level loads.
    Screen::ResetSafeArea();
    runtime.LoadSceneNow(1);
    Step();
  }
  SceneObject* Root(const std::string& name) const {
    for (SceneObject* r : runtime.Roots())
      if (r->Name() == name) return r;
    return nullptr;
  }
  // Pixels within `half` pixels of the screen point that pass `test`.
  template <class F>
  int Count(Vec3 screen, int half, F test) const {
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    // A box of 2 * half + 1 pixels a side, with the far edges exclusive: half 8 gives 17 x 17, or
    // 289 pixels.
    return CountPixels(x - half, y - half, x + half + 1, y + half + 1, test);
  }
  static bool Red(const uint8_t* p) { return p[0] > 140 && p[1] < 80 && p[2] < 80; }
  // Blue must lead red by more than 30, which keeps out pale greys such as (180, 200, 205). No
  // pixel is both Red and Ice, as their blue ranges do not meet.
  static bool Ice(const uint8_t* p) { return p[2] > 190 && p[1] > 150 && p[0] < 200 && p[2] > p[0] + 30; }
  Vec3 OnScreen(Vec3 world) const { return Camera::Main()->WorldToScreenPoint(world); }
};
}  // namespace

TEST_F(ToolsScreenshot, RedBarrelsAndTheIcyBombStandOnTheField) {
  Simulate(0.5f);
  // The field alone: before the first tap the hint's letters lie over it.
  for (Canvas* c : runtime.FindAll<Canvas>()) c->Object()->SetActive(false);
  // Drawn again after the canvases go off, with no step between.
  renderer.Render();
  Grab();
  ASSERT_EQ(w, 540);
  for (const char* name : {"BarrelLeft", "BarrelRight", "BarrelMiddle"}) {
    const Vec3 at = OnScreen(Root("Tools")->Find(name)->Position());
    EXPECT_GT(Count(at, 8, Red), 60) << name << " at " << at.x << ", " << at.y;
    EXPECT_LT(Count(at, 8, Ice), 5) << name;
  }
  const Vec3 bomb = OnScreen(Root("Tools")->Find("FrostBomb")->Position());
  EXPECT_GT(Count(bomb, 8, Ice), 60) << "frost bomb at " << bomb.x << ", " << bomb.y;
  EXPECT_LT(Count(bomb, 8, Red), 5);
}

TEST_F(ToolsScreenshot, AHitUnitShowsItsBarOverItsHead) {
  PoolManager* pools = Root("EnemyPools")->GetComponent<PoolManager>();
  Enemy* mid = pools->GetObject("Mid", {40, 0, -300}, Quat::Identity())->Object()->GetComponent<Enemy>();
  // Taken straight from the pool instead of spawned by a wave, so the test hands the unit its keep
  // and HUD itself.
  mid->Initial(Root("Keep")->GetComponent<BoxCollider>(), Root("Hud"));
  Step();
  mid->TakeDamage();
  Simulate(1.0f);  // the yellow line has followed the red one to half
  Grab();
  const Vec3 head = OnScreen(mid->Object()->Find("BarPoint")->Position());
  EXPECT_GT(Count(head, 14, Red), 25) << "the red half of the bar at " << head.x << ", " << head.y;
  Simulate(1.5f);
  Grab();
  // The bar point is projected afresh, since the unit may have moved in the meantime.
  EXPECT_LT(Count(OnScreen(mid->Object()->Find("BarPoint")->Position()), 14, Red), 5) << "hidden 2 s after the hit";
}
