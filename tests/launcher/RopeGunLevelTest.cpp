/*
 * Plays level 1 with the rope gun as a player would. The fixture saves skin 3, loads the scene,
 * lets the skin selector hand the gun over and gives the canon its parameters. One test checks
 * that this gun alone is active and that the rope's middle point sits on its shell. The other
 * drags and releases through pointer input, then steps frames until the canon is ready again and
 * compares shell and rope with their resting place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "launcher/Canon.h"
#include "launcher/RopeGun.h"
#include "launcher/RopeGunVisual.h"
#include "launcher/SkinSelector.h"
#include "shell/Shell.h"
#include "shell/TracePainter.h"
#include "support/GameScene.h"

namespace {
// Level 1 from the real scene files with the slingshot skin saved, driven through the pointer.
class RopeGunLevel : public GameSceneFixture {
 protected:
  void SetUp() override {
    // The save has to be in place before SelectorInit, which picks the gun from it.
    data.Write("SkinData.json", R"({"Skin":3})");
    runtime.LoadSceneNow(1);
    canon = runtime.FindFirst<Canon>();
    ASSERT_TRUE(canon);
    // What the level flow controller does while the scene is created.
    runtime.FindFirst<SkinSelector>()->SelectorInit();
    canon->SetParams(260, 3);
    Step();
    slingshot = dynamic_cast<RopeGun*>(canon->GunCurent());
    ASSERT_TRUE(slingshot) << "skin 3 is the rope gun";
    rope = runtime.FindFirst<RopeGunVisual>();
    ASSERT_TRUE(rope);
  }
  // Steps before it asks, so the frame right after a release is never mistaken for a finished
  // flight. False means the simulated seconds ran out first.
  bool SimulateUntilReady(float seconds) {
    for (float t = 0; t < seconds; t += kDelta) {
      Step();
      if (canon->IsReady()) return true;
    }
    return false;
  }

  Canon* canon = nullptr;
  RopeGun* slingshot = nullptr;
  RopeGunVisual* rope = nullptr;
};
}  // namespace

TEST_F(RopeGunLevel, TheSavedSlingshotIsTheOnlyGunAndShowsItsRope) {
  int active = 0;
  for (GunBase* g : runtime.FindAll<GunBase>()) active += g->Object()->ActiveInHierarchy() ? 1 : 0;
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(slingshot->Object()->ActiveInHierarchy());
  EXPECT_TRUE(rope->Rope()->Object()->ActiveInHierarchy());
  EXPECT_TRUE(Vec3::Distance(rope->Rope()->GetPosition(1), slingshot->GunShell()->Object()->Position()) < 1e-3f);
}

// Pulls aimed straight up the field and to either side: every shot flies, bounces and comes home.
TEST_F(RopeGunLevel, PulledShotsFlyBounceAndComeHomeWithTheRopeAtRest) {
  // Taken once, before the first shot, so drift left by one shot also shows in the next.
  const Vec3 rest = slingshot->GunShell()->Object()->Position();
  for (float sideways : {0.0f, -150.0f, 150.0f}) {
    SCOPED_TRACE(sideways);
    input.Down(0, {270, 500, 0});
    Step();
    // Eight moves spread the drag: x ends at 270 + sideways and y falls from 500 to 180, the point
    // where the finger is lifted.
    for (int i = 1; i <= 8; ++i) {
      input.Move(0, {270 + sideways * i / 8.0f, 500 - 40.0f * i, 0});
      Step();
    }
    const Vec3 pulled = slingshot->GunShell()->Object()->Position();
    EXPECT_LT(pulled.z, rest.z - 5) << "pulled back towards the player";
    EXPECT_NEAR(Vec3::Distance(pulled, rest), slingshot->MaxDistance(), 1e-3f) << "a long pull is held at the rope's length";
    EXPECT_GT(runtime.FindFirst<TracePainter>()->Direction().z, 0.5f) << "aims up the field";
    input.Up(0, {270 + sideways, 180, 0});
    Step();
    ASSERT_FALSE(canon->IsReady()) << "the release fired the shell";
    EXPECT_TRUE(rope->IsSwinging());
    ASSERT_TRUE(SimulateUntilReady(20.0f)) << "the shell came home";
    EXPECT_FALSE(rope->IsSwinging());
    EXPECT_LT(Vec3::Distance(rope->Rope()->GetPosition(1), rest), 1e-3f);
    EXPECT_LT(Vec3::Distance(slingshot->GunShell()->Object()->Position(), rest), 1e-3f);
  }
}
