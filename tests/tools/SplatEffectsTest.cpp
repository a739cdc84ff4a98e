/*
 * Checks what a unit's death leaves behind: a particle burst at its effect point and a flat stain
 * on the ground, both taken from named pools and given back after a time. The fixture builds the
 * templates, the pools and the manager by hand and sets their declared fields by name. Each test
 * takes one step first, then calls the manager directly with the same unit and looks at which
 * effects are out, what they look like or whether the call throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/render/ParticleEffect.h"
#include "core/render/SpriteRenderer.h"
#include "core/scene/Time.h"
#include "core/services/Random.h"
#include "enemies/Enemy.h"
#include "services/PoolManager.h"
#include "services/PoolObject.h"
#include "support/DeclaredFields.h"
#include "support/RuntimeFixture.h"
#include "tools/Blotch.h"
#include "tools/SplatEffect.h"
#include "tools/SplatEffectManager.h"

namespace {
// A pool of one splat kind ("SplatSmall") and two stains ("BlotchA", "BlotchB"), and a dormant
// unit to die: the manager only reads its names, points and scale.
class SplatEffectsTest : public RuntimeFixture {
 protected:
  SplatEffectsTest() {
    // A fixed seed repeats the same draws on every run, so the checks on variety below cannot pass
    // one time and fail the next.
    Random::InitState(11);
    SceneObject* splatTpl = runtime.CreateTemplateObject("Splat");
    auto* splat = splatTpl->AddComponent<SplatEffect>();
    DeclaredFields(*splat)
        .Set("_particleSystem", splatTpl->AddComponent<ParticleEffect>())
        .Set("_poolObj", splatTpl->AddComponent<PoolObject>());
    PoolObject* blotchA = StainTemplate("StainA");
    PoolObject* blotchB = StainTemplate("StainB");

    SceneObject* unitTpl = runtime.CreateTemplateObject("Unit");
    SceneObject* point = runtime.CreateTemplateObject("EffectPoint", unitTpl);
    // With the unit at (5, 0, -40) this point stands at (5, 2, -40), so a burst and a stain that
    // swapped places would fail the position checks.
    point->SetLocalPosition({0, 2, 0});
    auto* e = unitTpl->AddComponent<Enemy>();
    DeclaredFields(*e)
        .Set("_splatEffectName", "SplatSmall")
        .Set("_unfrostPS_Point", point)
        .Set("_hitImpactPS_Point", point);

    // Stays open until the constructor returns, so the pools and the manager's fields are all set
    // before it closes.
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("Effects");
    pools = o->AddComponent<PoolManager>();
    // The names given here are the ones that count, not those of the template objects: the
    // templates are called StainA and StainB, yet a stain's PoolObject reports BlotchA or BlotchB.
    pools->Pools() = {Entry("SplatSmall", splatTpl->GetComponent<PoolObject>()), Entry("BlotchA", blotchA), Entry("BlotchB", blotchB)};
    manager = o->AddComponent<SplatEffectManager>();
    DeclaredFields(*manager)
        .Set("_poolManager", pools)
        .Set("_blotchNames", Names({"BlotchA", "BlotchB"}));
    unitTpl->SetPosition({5, 0, -40});
    unit = e;
  }
  static DataValue Names(std::initializer_list<const char*> names) {
    DataValue list = DataValue::List();
    for (const char* n : names) list.Push(DataValue::String(n));
    return list;
  }
  PoolObject* StainTemplate(const char* name) {
    SceneObject* tpl = runtime.CreateTemplateObject(name);
    auto* blotch = tpl->AddComponent<Blotch>();
    auto* sprite = tpl->AddComponent<SpriteRenderer>();
    // Invisible in the template, so the full alpha seen once a stain is out must have been set
    // after it was taken.
    sprite->Color.a = 0;
    blotch->spriteRenderer = sprite;
    return tpl->AddComponent<PoolObject>();
  }
  static Pool Entry(const char* name, PoolObject* tpl) {
    Pool p;
    p.Name = name;
    p.StartCount = 1;
    p.PoolObject = tpl;
    return p;
  }
  template <class T>
  std::vector<T*> Out() {
    // The counts rest on this finding neither templates nor copies waiting in a pool, so an empty
    // result means that all have gone back.
    return runtime.FindAll<T>();
  }

  PoolManager* pools = nullptr;
  SplatEffectManager* manager = nullptr;
  Enemy* unit = nullptr;
};
}  // namespace

TEST_F(SplatEffectsTest, ADeathLeavesABurstForTwoSecondsAndAStainThatFadesFromThreeToFour) {
  Step();
  manager->SplatEffectLaunch(unit);
  ASSERT_EQ(Out<SplatEffect>().size(), 1u);
  ASSERT_EQ(Out<Blotch>().size(), 1u);
  SplatEffect* splat = Out<SplatEffect>()[0];
  Blotch* stain = Out<Blotch>()[0];
  EXPECT_TRUE(splat->Object()->GetComponent<ParticleEffect>()->IsPlaying());
  EXPECT_EQ(splat->Object()->Position(), unit->EffectPoint());
  EXPECT_EQ(stain->Object()->Position(), unit->Object()->Position());
  const Vec3 angles = stain->Object()->Rotation().EulerAngles();
  EXPECT_NEAR(angles.x, 270.0f, 0.01f);  // -90: lying on the ground
  EXPECT_NEAR(angles.z, 0.0f, 0.01f);
  // Held on to because the last check reads the alpha after the stain has gone back: the pool
  // keeps the object.
  SpriteRenderer* sprite = stain->spriteRenderer.Get();
  Step();
  EXPECT_FLOAT_EQ(sprite->Color.a, 1.0f);

  // Counted from the launch, and leaving out the single step above, the checks fall at 1.95, 2.05,
  // 2.95, 3.45 and 4.05 s: close to either side of a limit, or well inside the fade.
  Simulate(1.95f);
  EXPECT_EQ(Out<SplatEffect>().size(), 1u);
  Simulate(0.1f);
  EXPECT_TRUE(Out<SplatEffect>().empty());  // back in its pool at 2 s
  Simulate(0.9f);
  EXPECT_FLOAT_EQ(sprite->Color.a, 1.0f);  // fully visible until 3 s
  Simulate(0.5f);
  EXPECT_GT(sprite->Color.a, 0.05f);
  EXPECT_LT(sprite->Color.a, 0.95f);
  ASSERT_EQ(Out<Blotch>().size(), 1u);
  Simulate(0.6f);
  EXPECT_TRUE(Out<Blotch>().empty());  // back in its pool after 4 s
  EXPECT_FLOAT_EQ(sprite->Color.a, 0.0f);
}

TEST_F(SplatEffectsTest, AStainIsSizedForItsUnitAndGoesBackAtScaleOne) {
  DeclaredFields(*unit).Set("_blotchEffectScale", 2.5f);
  Step();
  manager->BlotchEffectManager(unit);
  Blotch* stain = Out<Blotch>().at(0);
  EXPECT_EQ(stain->Object()->LocalScale(), Vec3(2.5f, 2.5f, 2.5f));
  Simulate(4.2f);
  ASSERT_TRUE(Out<Blotch>().empty());
  EXPECT_EQ(stain->Object()->LocalScale(), Vec3(1, 1, 1));
  manager->BlotchEffectManager(unit);  // taken again: opaque again
  Step();
  bool opaque = false;
  // The second draw may pick the other kind of stain, so this looks through whatever is out
  // instead of reading `stain` again.
  for (Blotch* b : Out<Blotch>()) opaque = opaque || b->spriteRenderer->Color.a == 1.0f;
  EXPECT_TRUE(opaque);
}

TEST_F(SplatEffectsTest, TenDeathsDrawBothStainsAndTurnEachItsOwnWay) {
  Step();
  std::set<std::string> names;
  std::set<int> angles;
  for (int i = 0; i < 10; ++i) {
    const size_t before = Out<Blotch>().size();
    // No step is taken between the deaths, so nothing goes back meanwhile and all ten stains are
    // out together at the end.
    manager->SplatEffectLaunch(unit);
    ASSERT_EQ(Out<Blotch>().size(), before + 1);
    for (Blotch* b : Out<Blotch>()) {
      names.insert(b->Object()->GetComponent<PoolObject>()->Name());
      // Kept in tenths of a degree (123.44 becomes 1234), so ten entries mean ten turns that
      // differ at that precision. Stains met again in later rounds add nothing to the set.
      angles.insert(static_cast<int>(std::lround(b->Object()->Rotation().EulerAngles().y * 10)));
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"BlotchA", "BlotchB"}));
  EXPECT_EQ(angles.size(), 10u);
  EXPECT_EQ(Out<SplatEffect>().size(), 10u);  // the pool grew: one splat a death
  Simulate(4.5f);
  EXPECT_TRUE(Out<SplatEffect>().empty());
  EXPECT_TRUE(Out<Blotch>().empty());
}

TEST_F(SplatEffectsTest, StainsLieAtAnyAngleRoundTheFullCircle) {
  Step();
  // The turn about the up axis, read off where the stain's own x axis points on the ground.
  for (int i = 0; i < 200; ++i) manager->BlotchEffectManager(unit);
  ASSERT_EQ(Out<Blotch>().size(), 200u);
  std::vector<int> perEighth(8, 0);
  for (Blotch* stain : Out<Blotch>()) {
    // Tilted by -90 degrees, the Euler turns about y and z share one axis; a direction avoids
    // depending on how they are split.
    const Vec3 side = stain->Object()->Rotation() * Vec3{1, 0, 0};
    ASSERT_NEAR(side.y, 0.0f, 1e-4f) << "lying flat";
    // A turn by yaw takes x to (cos, 0, -sin), hence the minus: a side of (0, 0, -1) gives
    // atan2(1, 0), or 90 degrees.
    float yaw = std::atan2(-side.z, side.x) * 180.0f / 3.14159265f;
    if (yaw < 0) yaw += 360.0f;
    // A tiny negative yaw plus 360 can round to exactly 360, which would index slot 8; the min
    // keeps it in the last one.
    ++perEighth[std::min(7, static_cast<int>(yaw / 45.0f))];
  }
  // 200 uniform draws leave no eighth of the circle empty (a chance below 1e-10).
  for (int e = 0; e < 8; ++e) EXPECT_GT(perEighth[static_cast<size_t>(e)], 0) << "no stain between " << 45 * e << " and " << 45 * (e + 1) << " degrees";
}

TEST_F(SplatEffectsTest, AnUnknownSplatNameOrNoStainNamesFail) {
  Step();
  DeclaredFields(*unit).Set("_splatEffectName", "SplatHuge");
  EXPECT_ANY_THROW(manager->SplatEffectLaunch(unit));
  // The valid name is put back so that the empty stain list is the only thing wrong in the next
  // call.
  DeclaredFields(*unit).Set("_splatEffectName", "SplatSmall");
  DeclaredFields(*manager).Set("_blotchNames", Names({}));
  EXPECT_THROW(manager->BlotchEffectManager(unit), std::invalid_argument);
}
