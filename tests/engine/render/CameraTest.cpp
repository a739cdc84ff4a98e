#include <gtest/gtest.h>

#include <vector>

#include "core/render/Camera.h"
#include "core/scene/Runtime.h"
#include "core/ui/Screen.h"

namespace {
struct CameraWorld {
  CameraWorld() { Screen::SetSize(540, 960); }
  Camera* Make(Vec3 position, Quat rotation, float fov = 90) {
    SceneObject* o = runtime.CreateObject("Camera");
    o->SetPosition(position);
    o->SetRotation(rotation);
    auto* c = o->AddComponent<Camera>();
    c->FieldOfView = fov;
    return c;
  }
  Runtime runtime;
};

void ExpectNear(Vec3 want, Vec3 got, float tolerance = 1e-2f) {
  EXPECT_NEAR(want.x, got.x, tolerance);
  EXPECT_NEAR(want.y, got.y, tolerance);
  EXPECT_NEAR(want.z, got.z, tolerance);
}
}  // namespace

TEST(Camera, WorldToScreenMapsKnownPointsToPixelsWithYUp) {
  CameraWorld w;
  Camera* c = w.Make({0, 0, 0}, Quat::Identity());
  const float aspect = 540.0f / 960.0f;
  struct Case {
    Vec3 world, screen;
  } cases[] = {
      {{0, 0, 10}, {270, 480, 10}},                 // straight ahead: the centre
      {{0, 5, 10}, {270, 720, 10}},                 // above: higher on screen (fov 90: y/z = 0.5)
      {{0, -10, 10}, {270, 0, 10}},                 // bottom edge
      {{10 * aspect, 0, 10}, {540, 480, 10}},       // right edge; x grows to the right
      {{-5 * aspect, 5, 5}, {0, 960, 5}},           // top-left corner
  };
  for (const Case& k : cases) ExpectNear(k.screen, c->WorldToScreenPoint(k.world));
  // Behind the camera the depth is negative.
  EXPECT_LT(c->WorldToScreenPoint({0, 0, -3}).z, 0);
}

TEST(Camera, PlacementAndRotationAreApplied) {
  CameraWorld w;
  // Above the origin looking straight down, forward axis (0, -1, 0).
  Camera* c = w.Make({0, 10, 0}, Quat::Euler(90, 0, 0));
  ExpectNear({270, 480, 10}, c->WorldToScreenPoint({0, 0, 0}));
  // With the camera looking down, world +z is the top of the screen and +x the right.
  Vec3 ahead = c->WorldToScreenPoint({0, 0, 2});
  Vec3 right = c->WorldToScreenPoint({2, 0, 0});
  EXPECT_GT(ahead.y, 480);
  EXPECT_GT(right.x, 270);
}

TEST(Camera, ScreenPointToRayPassesThroughTheWorldPointSeenThere) {
  CameraWorld w;
  Camera* c = w.Make({1, 12, -9}, Quat::Euler(50, 10, 0), 55);
  for (Vec3 p : {Vec3{0, 0, 5}, Vec3{-3, 1, 12}, Vec3{4, 0, 2}}) {
    Vec3 s = c->WorldToScreenPoint(p);
    Ray r = c->ScreenPointToRay(s);
    float along = Vec3::Dot(p - r.Origin, r.Direction);
    ExpectNear(p, r.GetPoint(along), 1e-3f);
    EXPECT_NEAR(r.Direction.Magnitude(), 1, 1e-5f);
  }
}

TEST(Camera, MainIsTheCameraTaggedMainCamera) {
  CameraWorld w;
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* other = w.Make({}, Quat::Identity());
  EXPECT_EQ(Camera::Main(), other);
  Camera* main = w.Make({}, Quat::Identity());
  main->Object()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), main);
  main->Object()->SetActive(false);
  EXPECT_EQ(Camera::Main(), other);
}

// A phone taller than 9 : 16 (up to 9 : 20) keeps the field's width on screen and sees more above
// and below: every point lands at the same x, and at the same height from the screen's middle
// in units of the width, as on a 9 : 16 screen of that width.
TEST(Camera, ATallerPhoneSeesTheSameWidthAndMoreAboveAndBelow) {
  CameraWorld w;
  Camera* c = w.Make({0, 30, -20}, Quat::Euler(55, 0, 0), 60);
  const Vec3 points[] = {{0, 0, 0}, {-14, 0, 10}, {14, 0, 40}, {5, 2, -8}};
  Screen::SetWindowSize(432, 768);  // 9 : 16
  std::vector<Vec3> reference;
  for (Vec3 p : points) reference.push_back(c->WorldToScreenPoint(p));
  for (int height : {936, 960}) {  // 19.5 : 9 and 20 : 9
    SCOPED_TRACE(height);
    Screen::SetWindowSize(432, height);
    ASSERT_EQ(Screen::Height(), height) << "the whole window is the play area";
    for (size_t i = 0; i < reference.size(); ++i) {
      const Vec3 got = c->WorldToScreenPoint(points[i]);
      EXPECT_NEAR(got.x, reference[i].x, 0.01f);
      EXPECT_NEAR(got.y - height * 0.5f, reference[i].y - 768 * 0.5f, 0.05f);
      const Ray ray = c->ScreenPointToRay(got);  // and a press there points back at it
      EXPECT_LT(Vec3::Cross(ray.Direction, (points[i] - ray.Origin).Normalized()).Magnitude(), 1e-4f);
    }
  }
  // The top edge of the taller screen shows what lay above the 9 : 16 one's.
  Screen::SetWindowSize(432, 936);
  const Ray top = c->ScreenPointToRay({216, 936, 0});
  Screen::SetWindowSize(432, 768);
  EXPECT_GT(c->WorldToScreenPoint(top.GetPoint(50)).y, 768.0f);
  Screen::SetSize(540, 960);
}
