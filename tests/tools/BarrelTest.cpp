#include <gtest/gtest.h>

#include <vector>

#include "core/physics/BoxCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/render/ParticleEffect.h"
#include "core/scene/Ref.h"
#include "enemies/UnitKit.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "tools/Barrel.h"

namespace {
// A barrel at (0, 1, 0) with local scale x 2 and a blast sphere of radius 1.5: a blast radius of 3.
class BarrelTest : public RuntimeFixture {
 protected:
  BarrelTest() {
    Enemy::OnHit.SubscribeCallback({}, this, [this] { ++hits; });
    unitTpl = unit_kit::UnitTemplate(runtime, "Unit", 3, false);
    SceneObject* fx = runtime.CreateTemplateObject("Boom");
    fx->SetLocalPosition({50, 50, 50});  // a copy must not stay where the template stands
    explosionTpl = fx->AddComponent<ParticleEffect>();

    SceneObject* floor = runtime.CreateObject("Floor");
    floor->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({200, 1, 200});

    SceneObject* o = runtime.CreateObject("Barrel");
    o->SetPosition({0, 1, 0});
    o->SetLocalScale({2, 1, 1});
    barrel = o->AddComponent<Barrel>();
    DeclaredFields(*barrel)
        .Set("_explosion", explosionTpl)
        .Set("_yPos", 0.25f);
    SceneObject* blast = runtime.CreateObject("Blast", o);
    auto* sphere = blast->AddComponent<SphereCollider>();
    sphere->SetRadius(1.5f);
    sphere->SetEnabled(false);
    DeclaredFields(*barrel).Set("_radius", sphere);
    barrelObject = o;
  }
  ~BarrelTest() override { Enemy::OnHit.UnsubscribeCallback(this); }

  // A live unit with `hp` hit points and one trigger sphere of radius 0.5 per entry of `colliders`.
  Enemy* Unit(Vec3 at, int hp, int colliders = 1) {
    Enemy* e = unit_kit::Spawn(runtime, *unitTpl, at);
    DeclaredFields(*e).Set("_hitPoints", hp);  // the unit's type stays 3; only the hit points left differ
    // Colliders on the unit's own object: the barrel looks for an Enemy there.
    for (int i = 0; i < colliders; ++i) {
      auto* c = e->Object()->AddComponent<SphereCollider>();
      c->SetRadius(0.5f);
      c->SetIsTrigger(true);
    }
    e->OnDead.SubscribeCallback({}, this, [this](Enemy* d) {
      ++deaths;
      d->Object()->SetActive(false);  // back to its pool, as the spawner does
    });
    return e;
  }
  // A switched-off debris piece under the barrel at local position `local`.
  Rigidbody* Piece(Vec3 local) {
    SceneObject* p = runtime.CreateObject("Piece", barrelObject);
    p->SetLocalPosition(local);
    p->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    auto* body = p->AddComponent<Rigidbody>();
    p->SetActive(false);
    pieces.push_back(p);
    DeclaredFields(*barrel).Objects("_cells", pieces);
    return body;
  }

  Enemy* unitTpl;
  ParticleEffect* explosionTpl;
  Barrel* barrel;
  std::vector<SceneObject*> pieces;  // the barrel's _cells
  SceneObject* barrelObject;
  int hits = 0;
  int deaths = 0;
};
}  // namespace

TEST_F(BarrelTest, TheBlastHurtsEveryEnemyWithinTheScaledRadiusOnceAndEachHitCounts) {
  Enemy* inside = Unit({2.5f, 1, 0}, 3);
  Enemy* last = Unit({0, 1, 1}, 1);
  Enemy* rim = Unit({0, 1, 3.4f}, 3);     // its sphere reaches to 2.9 from the centre
  Enemy* beyond = Unit({3.6f, 1, 0}, 3);  // 3.1 away at its nearest: outside 1.5 x 2
  Step();
  EXPECT_FLOAT_EQ(barrel->BlastRadius(), 3.0f);

  barrel->UseTool();
  EXPECT_EQ(inside->HitPoints(), 2);
  EXPECT_EQ(last->HitPoints(), 0);
  EXPECT_EQ(rim->HitPoints(), 2);
  EXPECT_EQ(beyond->HitPoints(), 3);
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(deaths, 1);
}

TEST_F(BarrelTest, AUnitIsHitOncePerColliderInTheBlastUntilItHasGoneBackToItsPool) {
  Enemy* twoBodies = Unit({1, 1, 0}, 3, 2);
  Enemy* frail = Unit({-1, 1, 0}, 1, 2);
  Step();
  barrel->UseTool();
  EXPECT_EQ(twoBodies->HitPoints(), 1);
  // Its first collider killed it and put it back in the pool: the second finds no unit to hurt.
  EXPECT_EQ(frail->HitPoints(), 0);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hits, 3);
}

TEST_F(BarrelTest, TheExplosionIsLeftOnTheGroundAndTheBarrelIsRemoved) {
  Ref<SceneObject> alive = barrelObject;
  barrelObject->SetPosition({4, 1, -2});
  Step();
  barrel->UseTool();
  std::vector<ParticleEffect*> effects = runtime.FindAll<ParticleEffect>();
  ASSERT_EQ(effects.size(), 1u);
  SceneObject* fx = effects[0]->Object();
  EXPECT_EQ(fx->Parent(), nullptr);
  EXPECT_TRUE(fx->Position() == Vec3(4, 0.25f, -2));
  EXPECT_TRUE(effects[0]->IsPlaying());
  Step();
  EXPECT_EQ(alive.Get(), nullptr);
  EXPECT_EQ(runtime.FindAll<ParticleEffect>().size(), 1u) << "the explosion outlives the barrel";
}

TEST_F(BarrelTest, PiecesFlyApartLieForTwoSecondsShrinkForHalfASecondAndAreRemoved) {
  Rigidbody* east = Piece({0.5f, 0, 0});   // world (1, 1, 0): local x is scaled by 2
  Rigidbody* north = Piece({0, 0, 1});
  Rigidbody* far = Piece({0, 0, 3.5f});    // beyond the radius of 3: no push
  DeclaredFields(*barrel)
      .Set("_forse", 8)
      .Set("_upMod", 0.5f);
  Ref<SceneObject> eastObject = east->Object();
  Step();

  barrel->UseTool();
  for (Rigidbody* p : {east, north, far}) {
    EXPECT_EQ(p->Object()->Parent(), nullptr);
    EXPECT_TRUE(p->Object()->ActiveInHierarchy());
  }
  EXPECT_TRUE(east->Object()->Position() == Vec3(1, 1, 0)) << "detached where it stood";
  const Vec3 whole = east->Object()->LocalScale();
  Step(2);
  EXPECT_GT(east->Velocity().x, 1.0f);
  EXPECT_GT(east->Velocity().y, 0.0f) << "the upward modifier lifts the pieces";
  EXPECT_GT(north->Velocity().z, 1.0f);
  EXPECT_NEAR(far->Velocity().z, 0.0f, 1e-3f);

  Simulate(1.85f);
  EXPECT_TRUE(east->Object()->LocalScale() == whole) << "whole for two seconds";
  Simulate(0.35f);
  const float mid = east->Object()->LocalScale().x / whole.x;
  EXPECT_GT(mid, 0.0f);
  EXPECT_LT(mid, 1.0f);
  Simulate(0.4f);
  EXPECT_EQ(eastObject.Get(), nullptr);
  EXPECT_TRUE(runtime.FindAll<Rigidbody>().empty());
}
