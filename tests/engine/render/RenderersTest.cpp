/*
 * Runs the render components without a window. A DrawList that records what Collect hands over
 * takes the place of the screen, and a Runtime stepped by fixed frame times drives animation and
 * particles. Tests build scene objects, set public fields, step frames, then read state back or
 * collect draws. The last two tests run one scene drawn and undrawn and compare the results,
 * because states, times and particle lives must not depend on drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/render/Animator.h"
#include "core/render/DrawList.h"
#include "core/render/LineRenderer.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleEffect.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/scene/Runtime.h"

namespace {
// Keeps what renderers hand over.
struct CapturedDraws : DrawList {
  // Copies, so two collected looks can be compared after both Collect calls have returned.
  std::vector<MeshDraw> meshes;
  int segments = 0, billboards = 0;
  void Mesh(const MeshDraw& m) override { meshes.push_back(m); }
  void LineSegment(Vec3, Vec3, float, float, Colour, Colour) override { ++segments; }
  void Quad(const Picture*, Vec3, Vec3, Vec3, Colour) override {}
  void Billboard(const Picture*, Vec3, float, Colour) override { ++billboards; }
  void Shadow(Vec3, float, float) override {}
};
}  // namespace

TEST(Materials, CopiesShareTheMaterialUntilOneTakesItsOwn) {
  Runtime rt;
  SceneObject* prefab = rt.CreateTemplateObject("Enemy");
  // Both copies made below point at this one material, so a change made through the shared pointer
  // would show on both.
  prefab->AddComponent<MeshRenderer>(PrimitiveKind::Capsule, Vec3::One(), Material::Make({1, 0, 0, 1}));
  auto* a = rt.Instantiate(*prefab)->GetComponent<MeshRenderer>();
  auto* b = rt.Instantiate(*prefab)->GetComponent<MeshRenderer>();
  EXPECT_EQ(a->SharedMaterial(), b->SharedMaterial());

  Material& own = a->MakeOwnMaterial();
  // The second call must not copy again: it returns the material the renderer already took, so
  // references from the first call keep working.
  EXPECT_EQ(&own, &a->MakeOwnMaterial());
  own.SetColor("_Emission", {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(a->SharedMaterial()->GetColor("_Emission"), Colour(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(b->SharedMaterial()->GetColor("_Emission"), Colour::Black());
  // The own material starts as a copy of the shared one, so the red it was made with survives.
  EXPECT_EQ(a->SharedMaterial()->Color, Colour(1, 0, 0, 1));
  // Property names are checked, and an unknown one throws instead of being stored.
  EXPECT_THROW(own.SetColor("_Glow", Colour::White()), std::invalid_argument);
}

TEST(SkinnedMeshRenderer, FrostShapeWeightChangesTheLook) {
  Runtime rt;
  SceneObject* o = rt.CreateObject("Unit");
  auto* skin = o->AddComponent<SkinnedMeshRenderer>(PrimitiveKind::Capsule, Vec3{1, 2, 1}, Material::Make({0.9f, 0.3f, 0.3f, 1}));
  CapturedDraws normal, frozen;
  skin->Collect(normal);
  // Weight 0 on shape 0 gives the frosted look: the same material is drawn over 0.4 bluer and the
  // body is shorter. The first Collect, before any weight was set, draws the plain colour.
  skin->SetBlendShapeWeight(0, 0);
  skin->Collect(frozen);
  ASSERT_EQ(normal.meshes.size(), 1u);
  EXPECT_EQ(normal.meshes[0].Color, Colour(0.9f, 0.3f, 0.3f, 1));
  EXPECT_GT(frozen.meshes[0].Color.b, normal.meshes[0].Color.b + 0.4f);
  EXPECT_LT(frozen.meshes[0].Size.y, normal.meshes[0].Size.y);
  // Weights above the range are clamped to 100, not refused, whereas a shape index equal to the
  // count throws.
  skin->SetBlendShapeWeight(0, 250);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 100);
  EXPECT_THROW(skin->SetBlendShapeWeight(SkinnedMeshRenderer::kBlendShapeCount, 0), std::out_of_range);
}

TEST(LineRenderer, IndexedPointsDrawSegmentsBetweenThem) {
  Runtime rt;
  auto* line = rt.CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  // With a count of 3 the valid indices are 0 to 2, and both 3 and -1 throw.
  line->SetPosition(2, {1, 2, 3});
  EXPECT_EQ(line->GetPosition(2), Vec3(1, 2, 3));
  EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
  EXPECT_THROW(line->SetPosition(-1, {}), std::out_of_range);
  CapturedDraws d;
  line->Collect(d);
  // Each segment joins two neighbours, so three points give two segments.
  EXPECT_EQ(d.segments, 2);
  // Shrinking drops the points past the new count. Point 1 was never set and so reads as zero, and
  // index 2 is now out of range.
  line->SetPositionCount(2);
  EXPECT_EQ(line->GetPosition(1), Vec3::Zero());
  EXPECT_THROW(line->GetPosition(2), std::out_of_range);
}

TEST(ParticleEffect, BurstLivesItsLifetimeAndStopEndsEmission) {
  Runtime rt;
  auto* fx = rt.CreateObject("Fx")->AddComponent<ParticleEffect>();
  // A burst is a time and a count: 25 particles at second 0.
  fx->Bursts = {{0, 25}};
  fx->Lifetime = 0.5f;
  // Without randomness each particle lives exactly 0.5 s, so all are still there after 0.3 s and
  // all gone after 1.1 s.
  fx->LifetimeRandomness = 0;
  fx->MaxParticles = 20;
  EXPECT_FALSE(fx->IsPlaying());
  fx->Play();
  EXPECT_TRUE(fx->IsPlaying());
  // Play emits the burst at time 0 itself, before a frame has run.
  EXPECT_EQ(fx->AliveCount(), 20);  // the pool caps the burst
  rt.RunSeconds(0.3f, 0.02f);
  EXPECT_EQ(fx->AliveCount(), 20);
  rt.RunSeconds(0.8f, 0.02f);
  EXPECT_EQ(fx->AliveCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());

  fx->Bursts.clear();
  fx->Looping = true;
  // 50 particles a second living 0.5 s would settle near 25, but the pool still holds at most 20,
  // hence the loose lower bound of 15.
  fx->Rate = 50;
  fx->Play();
  rt.RunSeconds(1.0f, 0.02f);
  EXPECT_GT(fx->AliveCount(), 15);
  fx->Stop();
  EXPECT_TRUE(fx->IsPlaying());  // particles still out
  rt.RunSeconds(1.0f, 0.02f);
  EXPECT_FALSE(fx->IsPlaying());
}

TEST(ParticleEffect, WorldSpaceParticlesStayWhenTheEffectMoves) {
  Runtime rt;
  for (bool world : {true, false}) {
    SceneObject* o = rt.CreateObject("Fx");
    auto* fx = o->AddComponent<ParticleEffect>();
    fx->WorldSpace = world;
    // With no speed, gravity or radius the single particle stays exactly where it was emitted, so
    // only the choice of space can change its drawn position.
    fx->Speed = 0, fx->Gravity = {}, fx->EmitRadius = 0, fx->Bursts = {{0, 1}};
    fx->Play();
    // Moved after the particle is out: in world space it stays at x 0, in local space it is drawn
    // at x 100.
    o->SetPosition({100, 0, 0});
    struct Where : CapturedDraws {
      Vec3 at;
      void Billboard(const Picture*, Vec3 c, float, Colour) override { at = c; }
    } d;
    fx->Collect(d);
    EXPECT_NEAR(d.at.x, world ? 0 : 100, 1e-4f) << (world ? "world" : "local");
  }
}

TEST(Animator, TriggersFloatsAndStatesDriveTheModel) {
  Runtime rt;
  SceneObject* unit = rt.CreateObject("Unit");
  SceneObject* model = rt.CreateObject("Model", unit);
  auto* anim = unit->AddComponent<Animator>();
  // The last two strings name the state that follows and the float that scales the speed: Shoot
  // does not loop and returns to Idle, while Run is scaled by RunSpeed.
  anim->States = {{"Idle", Animator::Motion::None, 1, 1, true, "", ""},
                  {"Run", Animator::Motion::Bob, 2, 1, true, "", "RunSpeed"},
                  {"Shoot", Animator::Motion::Recoil, 4, 1, false, "Idle", ""}};
  anim->Transitions = {{"RunBig", "Run"}};
  anim->Play("Idle");
  // The trigger goes through Transitions to Run, and the state changes at once, without a frame.
  // Shoot, further down, has no transition and is found by its state name.
  anim->SetTrigger("RunBig");
  EXPECT_EQ(anim->CurrentState(), "Run");

  // Speed 0 through the float: the run stands still at its first pose.
  anim->SetFloat("RunSpeed", 0);
  rt.RunFrames(5, 0.05f);
  EXPECT_EQ(model->LocalPosition(), Vec3::Zero());
  anim->SetFloat("RunSpeed", 1);
  rt.RunFrames(3, 0.05f);  // a quarter cycle: up in the bounce
  EXPECT_GT(model->LocalPosition().y, 0.05f);
  EXPECT_EQ(unit->Position(), Vec3::Zero());  // the animator never moves its own object

  anim->SetTrigger("Shoot");
  rt.RunFrames(2, 0.02f);
  EXPECT_LT(model->LocalPosition().z, -0.05f);  // kicked back
  // These bring the shot to 22 x 0.02 = 0.44 s, past its end, so the following state has taken
  // over.
  rt.RunFrames(20, 0.02f);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_THROW(anim->Play("Dance"), std::invalid_argument);
}

namespace {
// What an animated unit shows after a run and a shot, on screen or in an undrawn runtime (one
// runtime at a time: components read the current one's clock).
struct AnimatedRun {
  std::string state;
  float stateTime = 0;
  // The first is read after the shot, the second three frames after a component that is not a
  // renderer joined the model.
  Vec3 modelPosition, posedAgain;
  Quat modelRotation;
};
AnimatedRun RunAnimatedUnit(bool undrawn) {
  Runtime rt;
  rt.SetUndrawn(undrawn);
  SceneObject* unit = rt.CreateObject("Unit");
  SceneObject* model = rt.CreateObject("Model", unit);
  model->AddComponent<MeshRenderer>(PrimitiveKind::Capsule, Vec3::One(), Material::Make({1, 0, 0, 1}));
  SceneObject* eye = rt.CreateObject("Eye", model);
  eye->AddComponent<MeshRenderer>(PrimitiveKind::Sphere, Vec3::One(), Material::Make({1, 1, 1, 1}));
  auto* anim = unit->AddComponent<Animator>();
  anim->States = {{"Run", Animator::Motion::Bob, 2, 1, true, "", ""},
                  {"Shoot", Animator::Motion::Recoil, 4, 1, false, "Run", ""}};
  anim->Play("Run");
  rt.RunFrames(3, 0.05f);
  anim->SetTrigger("Shoot");
  rt.RunFrames(4, 0.05f);
  // The empty braces fill posedAgain, which is not known until the later frames have run.
  AnimatedRun out{anim->CurrentState(), anim->StateTime(), model->LocalPosition(), {}, model->LocalRotation()};
  // A part that is not only drawn (any other component: a collider, a game component) makes the
  // pose matter, from the next frame on.
  eye->AddComponent<Animator>();
  rt.RunFrames(3, 0.05f);
  out.posedAgain = model->LocalPosition();
  return out;
}
}  // namespace

TEST(Animator, AnUndrawnRuntimeLeavesAModelThatOnlyDrawsAtRestButPosesOneTheGameCanFeel) {
  // Each call destroys its runtime before the next call starts, so there are never two at a time
  // here.
  const AnimatedRun seen = RunAnimatedUnit(false), unseen = RunAnimatedUnit(true);
  EXPECT_EQ(unseen.state, seen.state);
  // Exact equality is meant: both runs add up the same frame times.
  EXPECT_EQ(unseen.stateTime, seen.stateTime);
  EXPECT_NE(seen.modelPosition, Vec3::Zero());
  // With nothing but renderers below the unit, the undrawn runtime skips the pose and the model
  // keeps its rest position, though state and time advance.
  EXPECT_EQ(unseen.modelPosition, Vec3::Zero());
  EXPECT_EQ(unseen.modelRotation, Quat::Identity());
  EXPECT_NE(unseen.posedAgain, Vec3::Zero());
  EXPECT_EQ(unseen.posedAgain, seen.posedAgain);
}

namespace {
// An effect's alive counts and playing flags frame by frame.
std::vector<std::pair<int, bool>> RunEffect(bool undrawn) {
  Runtime rt;
  rt.SetUndrawn(undrawn);
  auto* fx = rt.CreateObject("Fx")->AddComponent<ParticleEffect>();
  fx->Bursts = {{0, 12}, {0.3f, 8}};
  fx->Rate = 30;
  fx->Duration = 0.6f;
  fx->Lifetime = 0.5f;
  // A wide spread gives the particles unequal lives, so the frame counts match only if both runs
  // draw the same lifetimes.
  fx->LifetimeRandomness = 0.8f;
  fx->Play();
  std::vector<std::pair<int, bool>> frames;
  // 80 frames of 0.02 s make 1.6 s, enough for the 0.6 s of emission and the last particles to
  // end.
  for (int frame = 0; frame < 80; ++frame) {
    rt.Frame(0.02f);
    frames.emplace_back(fx->AliveCount(), fx->IsPlaying());
  }
  return frames;
}
}  // namespace

TEST(ParticleEffect, AnUndrawnRuntimeRunsTheSameLivesAsADrawnOne) {
  const auto drawn = RunEffect(false);
  EXPECT_EQ(RunEffect(true), drawn);
  // Guards against two empty runs comparing equal. Pairs compare by their first member, so the
  // maximum is the highest alive count.
  EXPECT_GT(std::max_element(drawn.begin(), drawn.end())->first, 10);
  EXPECT_FALSE(drawn.back().second);
}
