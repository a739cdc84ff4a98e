/*
 * Checks the aiming preview: a main line from the backward point to the wall, an arrow at its end
 * and an optional reflected second line. The painter reads its two points and repaints during the
 * frame update, so a test moves the points, calls ShowArrow() and steps once before it looks at
 * the result. HideArrow() clears everything at once, without a step.
 */
#include <cmath>

#include "core/render/LineRenderer.h"
#include "shell/TracePainter.h"
#include "ShellScene.h"

namespace {
// The preview with its backward point at (0, 0, -1) and forward point at (0, 0, 1), a wall whose
// face is z = 6, and a second line capped at 3.
class TracePainterTest : public ShellScene {
 protected:
  void SetUp() override {
    // Centred at 6.5 and 1 thick, which puts the near face at z = 6; it spans x from -20 to 20, so
    // slanted aims still meet it.
    Wall({0, 0, 6.5f}, {40, 4, 1});
    Runtime::BuildScope scope(runtime);
    SceneObject* p = runtime.CreateObject("Trace");
    SceneObject* mainObject = runtime.CreateObject("Main", p);
    main = mainObject->AddComponent<LineRenderer>();
    // Both ends of each line are read by index, so each line needs its two positions from the
    // start.
    main->SetPositionCount(2);
    SceneObject* secondObject = runtime.CreateObject("Second", p);
    second = secondObject->AddComponent<LineRenderer>();
    second->SetPositionCount(2);
    arrow = runtime.CreateObject("Arrow", p);
    backward = runtime.CreateObject("Backward");
    backward->SetPosition({0, 0, -1});
    forward = runtime.CreateObject("Forward");
    forward->SetPosition({0, 0, 1});
    painter = p->AddComponent<TracePainter>();
    DeclaredFields(*painter)
        .Set("_traceShowDistance", 3.0)
        .Object("_traceMain", mainObject)
        .Object("_traceSecond", secondObject)
        .Set("_wallLayer", kWallMask)
        .Object("_arrow", arrow);
    // The forward point is the first argument and the backward point the second.
    painter->SetPoints(forward, backward);
  }
  // Points the aim from the backward point along `aim`, the forward point one unit ahead.
  void Aim(Vec3 from, Vec3 aim) {
    backward->SetPosition(from);
    // The aim may have any length; only its direction counts.
    forward->SetPosition(from + aim.Normalized());
  }
  // Hidden means both lines collapsed to the origin, the arrow off and a zero direction, so
  // Direction() also tells whether an aim is being shown.
  void ExpectHidden() {
    for (LineRenderer* line : {main, second}) {
      EXPECT_TRUE(NearVec(line->GetPosition(0), Vec3::Zero()));
      EXPECT_TRUE(NearVec(line->GetPosition(1), Vec3::Zero()));
    }
    EXPECT_FALSE(arrow->ActiveSelf());
    EXPECT_EQ(painter->Direction(), Vec3::Zero());
  }

  TracePainter* painter = nullptr;
  LineRenderer* main = nullptr;
  LineRenderer* second = nullptr;
  SceneObject* arrow = nullptr;
  SceneObject* backward = nullptr;
  SceneObject* forward = nullptr;
};

TEST_F(TracePainterTest, HiddenUntilShownAndAfterHideArrow) {
  Step();
  ExpectHidden();
  painter->ShowArrow();
  EXPECT_EQ(painter->Direction(), Vec3::Zero());  // nothing painted before the next frame update
  Step();
  EXPECT_TRUE(NearVec(painter->Direction(), {0, 0, 1}));
  painter->HideArrow();
  ExpectHidden();
  Step();
  ExpectHidden();
}

TEST_F(TracePainterTest, PaintsFromTheBackwardPointToTheWallWithTheArrowThere) {
  Aim({0, 0, -1}, {1, 0, 1});
  painter->ShowArrow();
  Step();
  // From z = -1 to the face at z = 6 is 7 units, and the aim gains as much in x as in z, so x = 7.
  const Vec3 p1{7, 0, 6};
  EXPECT_TRUE(NearVec(main->GetPosition(0), {0, 0, -1}));
  EXPECT_TRUE(NearVec(main->GetPosition(1), p1));
  // The direction is measured from the forward point to the hit, not copied from the aim; here the
  // two agree.
  EXPECT_TRUE(NearVec(painter->Direction(), (p1 - forward->Position()).Normalized()));
  EXPECT_TRUE(arrow->ActiveSelf());
  EXPECT_TRUE(NearVec(arrow->Position(), p1));
  // Not the aim's direction: (7, 0, 6) normalized is about (0.76, 0, 0.65), while the aim is about
  // (0.71, 0, 0.71).
  EXPECT_TRUE(NearVec(arrow->Forward(), p1.Normalized()));  // looks along P1 from the world origin
  // The second line is off until enabled.
  EXPECT_TRUE(NearVec(second->GetPosition(0), Vec3::Zero()));
  EXPECT_TRUE(NearVec(second->GetPosition(1), Vec3::Zero()));
}

// Each case aims from the origin along (1, 0, 1), which meets the wall at (6, 0, 6) and reflects
// along (1, 0, -1); end is where the second line must stop.
struct SecondLineCase {
  const char* what;
  bool sideWall;  // a wall whose face is x = 8
  float cap;
  Vec3 end;
};

TEST_F(TracePainterTest, TheSecondLineFollowsTheReflectionUpToTheNearerOfWallAndCap) {
  // What one unit along a diagonal adds on each axis, used for the cap of 1.
  const float r = 1 / std::sqrt(2.0f);
  const SecondLineCase cases[] = {
      {"nothing to hit: length 0", false, 3, {6, 0, 6}},
      {"wall nearer than the cap", true, 3, {8, 0, 4}},
      {"cap nearer than the wall", true, 1, {6 + r, 0, 6 - r}},
  };
  BoxCollider* side = nullptr;
  for (const SecondLineCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Built at the second case and kept for the third, so the case without it has to come first.
    // The reflection meets it at (8, 0, 4), about 2.83 units on: inside a cap of 3, beyond a cap
    // of 1.
    if (c.sideWall && !side) side = Wall({8.5f, 0, 0}, {1, 4, 10.9f});
    DeclaredFields(*painter).Set("_traceShowDistance", static_cast<double>(c.cap));
    Aim({0, 0, 0}, {1, 0, 1});
    painter->EnableSecondLine();  // while hidden: drawn from the next shown frame
    painter->ShowArrow();
    Step();
    EXPECT_TRUE(NearVec(second->GetPosition(0), {6, 0, 6}));
    EXPECT_TRUE(NearVec(second->GetPosition(1), c.end));
    painter->HideArrow();
  }
}

TEST_F(TracePainterTest, AnAimThatMeetsNoWallEndsAtTheWorldOrigin) {
  // The only wall lies behind this aim, so the ray finds nothing.
  Aim({2, 0, 0}, {0, 0, -1});
  painter->ShowArrow();
  Step();
  EXPECT_TRUE(NearVec(main->GetPosition(1), Vec3::Zero()));
  EXPECT_TRUE(NearVec(arrow->Position(), Vec3::Zero()));
  // The forward point is at (2, 0, -1), so the direction is (-2, 0, 1) normalized, which is not
  // where the aim points.
  EXPECT_TRUE(NearVec(painter->Direction(), (Vec3::Zero() - forward->Position()).Normalized()));
}

TEST_F(TracePainterTest, AWallBetweenTheTwoPointsTurnsTheDirectionBack) {
  Wall({0, 0, 0}, {4, 4, 0.2f});  // face z = -0.1, between backward (z = -1) and forward (z = 1)
  painter->ShowArrow();
  Step();
  EXPECT_TRUE(NearVec(main->GetPosition(1), {0, 0, -0.1f}));
  // The hit at z = -0.1 lies behind the forward point at z = 1, so the direction from that point
  // to the hit is opposite to the aim.
  EXPECT_TRUE(NearVec(painter->Direction(), {0, 0, -1}));
}
}  // namespace
