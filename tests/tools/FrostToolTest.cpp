/*
 * Checks FrostTool by itself in a bare runtime: its model must keep turning, and using it must
 * raise the OnFrosted event once and remove the object. The fixture counts that event for its
 * whole lifetime, so a test builds a bomb, moves time on with Step or Simulate, and then reads the
 * count or the model's rotation.
 */
#include <gtest/gtest.h>

#include "core/math/Quat.h"
#include "core/scene/Ref.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "tools/FrostTool.h"

namespace {
class FrostToolTest : public RuntimeFixture {
 protected:
  FrostToolTest() { FrostTool::OnFrosted.SubscribeCallback({}, this, [this] { ++frosts; }); }
  // OnFrosted is static and outlives the fixture, so a callback left behind would still hold a
  // pointer to it.
  ~FrostToolTest() override { FrostTool::OnFrosted.UnsubscribeCallback(this); }

  // A bomb whose model rests at (-90, 0, 0), as the level's template has it.
  FrostTool* Bomb() {
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("FrostBomb");
    SceneObject* model = runtime.CreateObject("Model", o);
    model->SetEulerAngles({-90, 0, 0});
    auto* bomb = o->AddComponent<FrostTool>();
    DeclaredFields(*bomb).Set("_rotateModel", model);
    return bomb;
  }
  // Degrees between the model's rotation and the rest pose turned by `yaw` about the vertical.
  static float OffBy(SceneObject* model, float yaw) { return Quat::Angle(model->Rotation(), Quat::Euler(-90, yaw, 0)); }

  int frosts = 0;
};
}  // namespace

TEST_F(FrostToolTest, TheModelKeepsTurningAboutTheVerticalTwentyDegreesEveryFifthOfASecond) {
  FrostTool* bomb = Bomb();
  SceneObject* model = bomb->Object()->Find("Model");
  Simulate(0.1f);
  // Twenty degrees per 0.2 s is 100 degrees a second, and the simulated times add up: 0.1 s gives
  // 10, 1.0 s gives 100 and 3.0 s gives 300.
  EXPECT_LT(OffBy(model, 10), 2.0f);
  Simulate(0.9f);
  EXPECT_LT(OffBy(model, 100), 2.0f);
  Simulate(2.0f);
  EXPECT_LT(OffBy(model, 300), 2.0f) << "incremental loops: the turn goes on past a full loop's change";
  EXPECT_EQ(frosts, 0);
}

TEST_F(FrostToolTest, SettingABombOffRaisesOnFrostedOnceAndRemovesIt) {
  FrostTool* bomb = Bomb();
  Ref<SceneObject> alive = bomb->Object();
  Step();
  bomb->UseTool();
  EXPECT_EQ(frosts, 1);
  Step();
  EXPECT_EQ(alive.Get(), nullptr);
  Simulate(0.5f);
  EXPECT_EQ(frosts, 1);
}
