/*
 * Drives the scene's two transitions on simulated time: a black image that fades in and out, and a
 * camera that travels from the shop view to the game view. The fixtures build the objects in code
 * with short known durations and count the finished signals, so a test can stop part way, at the
 * end or well past it. Two further tests cover objects that survive scene loads and a tap that
 * arrives before the real level has run a frame.
 */
#include <gtest/gtest.h>

#include "core/math/Quat.h"
#include "core/render/Camera.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"
#include "flow/CameraCotroller.h"
#include "flow/Curtain.h"
#include "flow/GameProcessManager.h"
#include "support/DeclaredFields.h"
#include "support/GameScene.h"
#include "support/RuntimeFixture.h"

namespace {
class CurtainTest : public RuntimeFixture {
 protected:
  CurtainTest() {
    Runtime::BuildScope scope(runtime);
    SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    curtain = canvas->AddComponent<Curtain>();
    SceneObject* black = runtime.CreateObject("Black", canvas);
    black->AddComponent<RectTransform>();
    image = black->AddComponent<Image>();
    image->Color = {0, 0, 0, 1};
    DeclaredFields(*curtain)
        .Set("_curtain", image)
        .Set("_duration", 0.5f);
    curtain->OnBlackouted.SubscribeCallback({}, this, [this] { ++blackouts; });
    // The two counters tell a finished fade from one that was cut off: a replaced fade must not
    // add to its own counter.
    curtain->OnHighLingted.SubscribeCallback({}, this, [this] { ++cleared; });
  }
  // Reads the active flag and not the alpha, since a finished fade-out has to switch the object
  // off as well as make it transparent.
  bool Shown() const { return image->Object()->ActiveSelf(); }

  Curtain* curtain = nullptr;
  Image* image = nullptr;
  int blackouts = 0, cleared = 0;
};
}  // namespace

TEST_F(CurtainTest, TheFirstSceneClearsAtOnceAndLaterOnesFadeOutOverTheDuration) {
  curtain->ImmidiatelliHighlighting();
  EXPECT_FALSE(Shown());
  EXPECT_EQ(image->Color.a, 0.0f);
  EXPECT_EQ(cleared, 1);

  // The immediate clear left the alpha at 0, so it is put back to black to give the fade something
  // to fade from.
  image->SetAlpha(1.0f);
  curtain->Higlinghting();
  EXPECT_TRUE(Shown());
  // Halfway through the 0.5 s fade. The strict bounds below accept whatever curve the fade
  // follows.
  Simulate(0.25f);
  EXPECT_GT(image->Color.a, 0.0f);
  EXPECT_LT(image->Color.a, 1.0f);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(cleared, 1);
  // 0.25 + 0.3 = 0.55 s, just past the duration, so the end state and the second signal are due.
  Simulate(0.3f);
  EXPECT_EQ(image->Color.a, 0.0f);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(cleared, 2);
}

TEST_F(CurtainTest, ABlackoutRaisesOnceWhenBlackAndStaysBlack) {
  curtain->ImmidiatelliHighlighting();
  curtain->Blackout();
  EXPECT_TRUE(Shown());
  Simulate(0.25f);
  EXPECT_EQ(blackouts, 0);
  EXPECT_GT(image->Color.a, 0.0f);
  Simulate(0.3f);
  EXPECT_EQ(blackouts, 1);
  EXPECT_EQ(image->Color.a, 1.0f);
  Simulate(2.0f);
  EXPECT_EQ(blackouts, 1);
  EXPECT_TRUE(Shown());
}

TEST_F(CurtainTest, ABlackoutDuringAFadeOutEndsBlack) {
  curtain->Higlinghting();
  Simulate(0.2f);
  // The fade-out has 0.3 s left here. If it kept running beside the blackout it would raise the
  // cleared signal and hide the image, which the checks below rule out.
  curtain->Blackout();
  Simulate(1.0f);
  EXPECT_EQ(blackouts, 1);
  EXPECT_EQ(cleared, 0);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(image->Color.a, 1.0f);
}

TEST_F(CurtainTest, TimeScaleZeroHoldsTheFade) {
  curtain->ImmidiatelliHighlighting();
  curtain->Blackout();
  Simulate(0.2f);
  const float held = image->Color.a;
  runtime.SetTimeScale(0);
  Simulate(3.0f);
  // Exact equality is meant: with time stopped the alpha must not be touched, not even by a tiny
  // step.
  EXPECT_EQ(image->Color.a, held);
  EXPECT_EQ(blackouts, 0);
  runtime.SetTimeScale(1);
  // 0.2 s ran before the pause, so 0.4 s more passes the 0.5 s duration. The 3 s spent at time
  // scale zero count for nothing.
  Simulate(0.4f);
  EXPECT_EQ(blackouts, 1);
}

namespace {
class CameraMoveTest : public RuntimeFixture {
 protected:
  CameraMoveTest() {
    Runtime::BuildScope scope(runtime);
    camera = runtime.CreateObject("Camera");
    // The camera is placed in the game view on purpose. The controller takes that pose as its
    // destination and moves the camera to the shop view in its first frame.
    camera->SetPosition(gamePosition);
    camera->SetEulerAngles(gameEuler);
    camera->AddComponent<Camera>();
    controller = runtime.CreateObject("CameraRig")->AddComponent<CameraCotroller>();
    DeclaredFields(*controller)
        .Set("_shopPoistion", shopPosition)
        .Set("_shopRotation", Vec3{30, 0, 0})  // Euler angles, as a scene file gives them
        .Set("_duration", 1.0f);
    controller->OnGamePostion.SubscribeCallback({}, this, [this] { ++arrivals; });
  }
  float DistanceToGame() const { return (camera->Position() - gamePosition).Magnitude(); }

  // Members with initializers are set before the constructor body runs, so the body can use these
  // poses although they are declared below it.
  const Vec3 gamePosition{0, 380, -690};
  const Vec3 gameEuler{50, 0, 0};
  const Vec3 shopPosition{0, 150, -640};
  SceneObject* camera = nullptr;
  CameraCotroller* controller = nullptr;
  int arrivals = 0;
};
}  // namespace

TEST_F(CameraMoveTest, TheLevelStartsInTheShopViewAndTheTapMovesToThePlacedView) {
  Step();
  EXPECT_LT((camera->Position() - shopPosition).Magnitude(), 1e-3f);
  EXPECT_LT(Quat::Angle(camera->Rotation(), Quat::Euler(30, 0, 0)), 0.01f);
  // The pose read from the camera must be kept before the camera is moved away, or the way back
  // would be lost.
  EXPECT_LT((controller->GamePosition() - gamePosition).Magnitude(), 1e-3f);

  controller->StartGame();
  // Half of the 1 s move: under way, but not yet arrived.
  Simulate(0.5f);
  EXPECT_GT(DistanceToGame(), 1.0f);
  EXPECT_EQ(arrivals, 0);
  runtime.SetTimeScale(0);
  const Vec3 held = camera->Position();
  Simulate(2.0f);
  EXPECT_LT((camera->Position() - held).Magnitude(), 1e-4f);
  runtime.SetTimeScale(1);
  // 0.5 + 0.6 = 1.1 s of running time completes the move; the paused 2 s add nothing.
  Simulate(0.6f);
  EXPECT_LT(DistanceToGame(), 1e-3f);
  EXPECT_LT(Quat::Angle(camera->Rotation(), Quat::Euler(gameEuler)), 0.01f);
  EXPECT_EQ(arrivals, 1);
}

TEST_F(CameraMoveTest, WithoutAMainCameraTheFirstFrameFailsNamingIt) {
  // A separate runtime is used because the fixture's own already holds a camera.
  Runtime local;
  local.CreateObject("CameraRig")->AddComponent<CameraCotroller>();
  local.RunFrames(1, kDelta);
  EXPECT_EQ(local.FailureCount(), 1u);
  EXPECT_TRUE(LogHas("CameraCotroller: the scene has no main camera"));
}

TEST(DontDestroyTest, EveryLoadOfItsSceneLeavesOneMoreSurvivor) {
  Runtime runtime;
  // Scene 0 creates a new keeper on every load and nothing looks for an earlier one, so two visits
  // leave two. Loading scene 1 after each visit shows that they outlive the change of scene.
  runtime.SetScenes(2, [&runtime](int index) {
    if (index == 0) runtime.CreateObject("Keeper")->AddComponent<DontDestroy>();
    else runtime.CreateObject("Level");
  });
  auto keepers = [&runtime] {
    int n = 0;
    for (SceneObject* root : runtime.Roots()) n += root->Name() == "Keeper";
    return n;
  };
  runtime.LoadSceneNow(0);
  runtime.LoadSceneNow(1);
  EXPECT_EQ(keepers(), 1);
  runtime.LoadSceneNow(0);
  runtime.LoadSceneNow(1);
  EXPECT_EQ(keepers(), 2);
}

namespace {
// The first level scene from the real files, before its first frame has run.
class FirstFrameTapTest : public GameSceneFixture {};
}  // namespace

TEST_F(FirstFrameTapTest, ATapQueuedBeforeTheSceneFirstFrameStillMovesTheCameraToTheGameView) {
  runtime.LoadSceneNow(1);
  Camera* main = Camera::Main();
  ASSERT_NE(main, nullptr);
  const Vec3 placed = main->Object()->Position();  // the game view: the camera's place in the scene
  // Guards the last check: a camera placed near the origin could match the expected position by
  // accident.
  ASSERT_GT(placed.Magnitude(), 10.0f);

  input.Down(0, {270, 400, 0});  // the press lands in the scene's very first frame
  Step();
  input.Up(0, {270, 400, 0});
  // Ample time for the camera's move, whose real duration comes from the scene file and not from
  // this test.
  Simulate(3.0f);
  ASSERT_TRUE(runtime.FindFirst<GameProcessManager>()->IsStartGame());
  EXPECT_LT((main->Object()->Position() - placed).Magnitude(), 1e-2f);
}
