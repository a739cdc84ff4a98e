/*
 * Raises the shell's arrival event by hand and follows the effect it starts: the manager takes a
 * copy from the pool, places it at the point, and gets it back when its duration is over. The
 * pool, the manager and the effects are real, so the tests see the whole round trip without a
 * shell in flight.
 */
#include "core/render/ParticleEffect.h"
#include "services/PoolManager.h"
#include "shell/HitWallEffect.h"
#include "shell/HitWallEffectManager.h"
#include "ShellScene.h"

namespace {
// A manager on an object with a pool "Hit" of one effect, so a second effect grows the pool.
class HitWallEffectTest : public ShellScene {
 protected:
  void SetUp() override {
    SceneObject* effectTemplate = runtime.CreateTemplateObject("HitEffect");
    auto* particles = effectTemplate->AddComponent<ParticleEffect>();
    auto* effect = effectTemplate->AddComponent<HitWallEffect>();
    DeclaredFields(*effect).Object("_particleSystem", effectTemplate).Set("_duration", 0.5);
    (void)particles;
    auto* pooled = effectTemplate->AddComponent<PoolObject>();

    // Keeps the pool and the manager from starting until the pool entry and the pool name are set.
    Runtime::BuildScope scope(runtime);
    SceneObject* o = runtime.CreateObject("Effects");
    auto* pool = o->AddComponent<PoolManager>();
    Pool p;
    p.Name = "Hit";
    p.StartCount = 1;
    p.PoolObject = pooled;
    pool->Pools().push_back(p);
    manager = o->AddComponent<HitWallEffectManager>();
    DeclaredFields(*manager).Set("_name", "Hit");
  }
  // Copies waiting in the pool are inactive and FindAll leaves them out, so this lists just the
  // effects in use.
  std::vector<HitWallEffect*> Playing() { return runtime.FindAll<HitWallEffect>(); }

  HitWallEffectManager* manager = nullptr;
};

TEST_F(HitWallEffectTest, EachArrivalPlaysAnEffectThatGoesBackAfterItsDuration) {
  Step();
  Shell::OnPointReach.Raise({1, 0, 2});
  ASSERT_EQ(Playing().size(), 1u);
  HitWallEffect* first = Playing()[0];
  EXPECT_TRUE(NearVec(first->Object()->Position(), {1, 0, 2}));
  EXPECT_TRUE(first->ParticleSystem()->IsPlaying());
  Simulate(0.2f);
  Shell::OnPointReach.Raise({3, 0, 0});  // within the first one's duration: a second copy
  ASSERT_EQ(Playing().size(), 2u);
  Simulate(0.4f);
  ASSERT_EQ(Playing().size(), 1u);  // the first went back after 0.5 s
  EXPECT_TRUE(NearVec(Playing()[0]->Object()->Position(), {3, 0, 0}));
  // The second effect began at 0.2 s and ends at 0.7 s; the clock is now at 0.8 s.
  Simulate(0.2f);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(HitWallEffectTest, AnEffectTakenAgainGetsAFreshCompletion) {
  Step();
  Shell::OnPointReach.Raise({0, 0, 0});
  HitWallEffect* effect = Playing().at(0);
  int stale = 0;
  effect->OnComplete = [&] { ++stale; };  // replaced by the manager at the next take
  // Returned by hand before its duration is over, so the next arrival gets this same copy with the
  // counting callback still on it.
  runtime.FindFirst<PoolManager>()->ReturnObject(effect->Object()->GetComponent<PoolObject>());
  Shell::OnPointReach.Raise({2, 0, 0});
  ASSERT_EQ(Playing().size(), 1u);
  EXPECT_EQ(Playing()[0], effect);  // the same pooled object
  // Longer than the 0.5 s duration. A callback left from the first use would raise the count and
  // the effect would never go back.
  Simulate(0.6f);
  EXPECT_EQ(stale, 0);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(HitWallEffectTest, AMissingPoolFailsWithThePoolsError) {
  // The name is looked up at each arrival, so the wrong one does no harm until the event is
  // raised, and the error then reaches whoever raised it.
  DeclaredFields(*manager).Set("_name", "Nope");
  Step();
  EXPECT_THROW(Shell::OnPointReach.Raise({0, 0, 0}), std::exception);
}
}  // namespace
