/*
 * Runs the barrels and the frost bomb of the loaded level from shot to aftermath: a shell is
 * launched at a tool, time is stepped until the tool is gone, and the effects on units, debris and
 * wave spawning are then read. SetUp has to load the scene and ready the cannon first, because the
 * shell comes from the cannon's current gun. The other tests compare each tool's placement with
 * the shell's height and the wall rays, and check that gravity follows the loaded scene.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/navigation/NavMeshAgent.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/Physics.h"
#include "core/physics/Rigidbody.h"
#include "core/render/ParticleEffect.h"
#include "core/services/Random.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "enemies/HitPointBar.h"
#include "flow/GameProcessManager.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "launcher/SkinSelector.h"
#include "scenes/AssetLibrary.h"
#include "services/PoolManager.h"
#include "shell/Shell.h"
#include "support/GameScene.h"
#include "tools/Barrel.h"
#include "tools/EffectLifetime.h"
#include "tools/FrostTool.h"
#include "tools/Tools.h"

namespace {
// Level 1 from the real scene files, headless, with the real physics and navigation; the shell is
// sent straight at a tool as a release of the gun would send it.
class LevelTools : public GameSceneFixture {
 protected:
  void SetUp() override {
    // Seeded before the scene loads, so random draws made during loading also start from the same
    // state on each run.
    Random::InitState(7);
    runtime.LoadSceneNow(1);
    canon = runtime.FindFirst<Canon>();
    SkinSelector* selector = runtime.FindFirst<SkinSelector>();
    ASSERT_TRUE(canon && selector);
    // The shell is taken from the current gun only after the selector is initialised, the cannon
    // has its parameters and one step has run.
    selector->SelectorInit();
    canon->SetParams(260, 1);
    Step();
    shell = canon->GunCurent()->GunShell();
    ASSERT_TRUE(shell);
  }
  SceneObject* Root(const std::string& name) const {
    for (SceneObject* r : runtime.Roots())
      if (r->Name() == name) return r;
    return nullptr;
  }
  SceneObject* Tool(const std::string& name) const { return Root("Tools")->Find(name); }
  // A unit from the level's pool, walking to the keep from `at`.
  Enemy* Unit(const std::string& pool, Vec3 at) {
    PoolManager* pools = Root("EnemyPools")->GetComponent<PoolManager>();
    Enemy* e = pools->GetObject(pool, at, Quat::Identity())->Object()->GetComponent<Enemy>();
    e->Initial(Root("Keep")->GetComponent<BoxCollider>(), Root("Hud"));
    return e;
  }
  void FireAt(SceneObject* tool) {
    // The height difference is dropped before normalizing, so the shell is sent off horizontally
    // even when the tool's origin lies higher or lower than the shell.
    Vec3 d = tool->Position() - shell->Object()->Position();
    d.y = 0;
    shell->LaunchInit(d.Normalized(), 260, 1);
  }
  // Steps until `object` is gone; false when it outlives `seconds`.
  bool UntilGone(SceneObject* object, float seconds) {
    // The object can be destroyed during a step. The Ref then reads as null, where the raw pointer
    // would dangle.
    Ref<SceneObject> ref = object;
    for (float t = 0; t < seconds && ref.Get(); t += kDelta) Step();
    return ref.Get() == nullptr;
  }
  // Judges by the agent's speed setting being exactly zero, not by whether the unit has moved.
  static bool Frozen(Enemy* e) { return e->Agent()->Speed == 0.0f; }

  Canon* canon = nullptr;
  Shell* shell = nullptr;
};
}  // namespace

TEST_F(LevelTools, AShotThroughABarrelBlowsItUpHurtsTheUnitBesideItAndScattersItsDebris) {
  SceneObject* barrelObject = Tool("BarrelLeft");
  ASSERT_TRUE(barrelObject);
  // Copied before the shot, because the barrel no longer exists when the explosion and the pieces
  // are compared with its position.
  const Vec3 at = barrelObject->Position();
  // Held through Ref because the pieces are checked while they lie about and again after they have
  // been removed.
  std::vector<Ref<Rigidbody>> pieces;  // the template's _cells: its six pieces and its lid
  for (SceneObject* child : barrelObject->Children())
    if (Rigidbody* body = child->GetComponent<Rigidbody>()) pieces.emplace_back(body);
  EXPECT_EQ(pieces.size(), 7u);
  ASSERT_FALSE(pieces.empty());
  // Beside the barrel, clear of the shell's own path, inside the blast.
  Enemy* mid = Unit("Mid", {at.x + 16, 0, at.z + 6});
  // OnHit belongs to the Enemy class and not to one unit, so a count of 1 also means that no other
  // unit was hit.
  int hits = 0;
  Enemy::OnHit.SubscribeCallback({}, this, [&] { ++hits; });
  FireAt(barrelObject);
  ASSERT_TRUE(UntilGone(barrelObject, 3.0f)) << "the shell set the barrel off";
  Enemy::OnHit.UnsubscribeCallback(this);

  EXPECT_EQ(hits, 1);
  EXPECT_EQ(mid->HitPoints(), 1);
  ASSERT_TRUE(mid->HpBar());
  EXPECT_TRUE(mid->HpBar()->Object()->Find("Panel")->ActiveSelf()) << "the hit shows the unit's bar";
  std::vector<EffectLifetime*> explosions = runtime.FindAll<EffectLifetime>();
  ASSERT_EQ(explosions.size(), 1u);
  SceneObject* explosion = explosions[0]->Object();
  EXPECT_TRUE(explosion->GetComponent<ParticleEffect>()->IsPlaying());
  EXPECT_NEAR(explosion->Position().x, at.x, 0.01f);
  EXPECT_NEAR(explosion->Position().z, at.z, 0.01f);
  Ref<SceneObject> explosionRef = explosion;

  Step(5);
  for (const Ref<Rigidbody>& p : pieces) {
    ASSERT_TRUE(p.Get()) << "the pieces outlive the barrel";
    // The pieces began as children of the barrel. A null parent shows that they were detached and
    // not merely kept alive under it.
    EXPECT_EQ(p->Object()->Parent(), nullptr);
    const Vec3 v = p->Velocity();
    // Adds horizontal speed to signed vertical speed, so falling counts against a piece: 4
    // sideways and 3 up gives 7 and passes, while 4 sideways and 3 down gives 1 and fails.
    EXPECT_GT(Vec3(v.x, 0, v.z).Magnitude() + v.y, 5.0f) << p->Object()->Name() << " was thrown";
  }
  // This point still lies before the removal at 2.5 s. The further 1.2 s below brings the total
  // past 2.7 s, when the pieces must be gone.
  Simulate(1.5f);
  for (const Ref<Rigidbody>& p : pieces) {
    ASSERT_TRUE(p.Get());
    EXPECT_GT(p->Object()->Position().y, -1.0f) << p->Object()->Name() << " lies on the floor, not under it";
    EXPECT_LT(Vec3::Distance(p->Object()->Position(), at), 150.0f) << p->Object()->Name() << " stays near the blast";
  }
  Simulate(1.2f);
  for (const Ref<Rigidbody>& p : pieces) EXPECT_EQ(p.Get(), nullptr) << "removed 2.5 s after the blast";
  EXPECT_EQ(explosionRef.Get(), nullptr) << "the explosion removes itself once played";
}

TEST_F(LevelTools, AShotThroughTheFrostBombFreezesTheFieldPausesTheWaveAndThawsItFromTheKeepOutward) {
  SceneObject* bomb = Tool("FrostBomb");
  ASSERT_TRUE(bomb);
  GameProcessManager* level = runtime.FindFirst<GameProcessManager>();
  // With the game started, the wave sends units of its own in addition to the two placed below,
  // which is what makes a pause in spawning visible.
  level->StartGame({});
  Enemy* near = Unit("Small", {70, 0, -330});
  Enemy* far = Unit("Small", {80, 0, -200});
  Step();

  // Units appearing from their pools, by time.
  std::map<Enemy*, bool> wasActive;
  std::vector<float> spawns;
  // Steps for `seconds` and notes the time for each unit that is live now but was not after the
  // previous watched step. All flags are cleared before the live units are marked, so a pooled
  // unit that left the field and came back counts as a new arrival.
  auto watch = [&](float seconds) {
    const float end = runtime.TimeSinceStart() + seconds;
    while (runtime.TimeSinceStart() < end) {
      Step();
      std::vector<Enemy*> live = runtime.FindAll<Enemy>();
      for (Enemy* e : live)
        if (!wasActive[e]) spawns.push_back(runtime.TimeSinceStart());
      for (auto& [e, active] : wasActive) active = false;
      for (Enemy* e : live) wasActive[e] = true;
    }
  };
  // The first watch fills wasActive with the units already on the field. They are recorded as
  // arrivals too, so the list is cleared before anything is measured.
  watch(0.1f);
  spawns.clear();
  int frosts = 0;
  FrostTool::OnFrosted.SubscribeCallback({}, this, [&] { ++frosts; });
  FireAt(bomb);
  ASSERT_TRUE(UntilGone(bomb, 3.0f)) << "the shell set the bomb off";
  FrostTool::OnFrosted.UnsubscribeCallback(this);
  EXPECT_EQ(frosts, 1);
  const float frostAt = runtime.TimeSinceStart();
  spawns.clear();

  watch(1.6f);
  const std::vector<Enemy*> field = runtime.FindAll<Enemy>();
  ASSERT_GE(field.size(), 2u);
  for (Enemy* e : field) EXPECT_TRUE(Frozen(e)) << e->Object()->Name() << " at " << e->Object()->Position().z;
  const Vec3 nearAt = near->Object()->Position();
  // Runs up to 3.9 s after the frost. About 1.6 s have passed, so some 2.3 s remain; subtracting
  // the measured time keeps the overshoot of whole steps from adding up.
  watch(3.9f - (runtime.TimeSinceStart() - frostAt));
  EXPECT_TRUE(spawns.empty()) << "no unit joins the wave during the freeze (cooldown 3 s)";
  EXPECT_TRUE(Frozen(near) && Frozen(far));
  EXPECT_TRUE(near->Object()->Position() == nearAt) << "a frozen unit stands still";

  // Ends at about 4.1 s after the frost, between the two thaws: the near unit must be moving again
  // and the far one not yet. One more second, to about 5.1 s, must free the far unit as well.
  watch(0.2f);
  EXPECT_EQ(spawns.size(), 1u) << "the wave goes on as the freeze ends";
  EXPECT_FALSE(Frozen(near)) << "the unit nearest the keep thaws first";
  EXPECT_TRUE(Frozen(far));
  watch(1.0f);
  EXPECT_FALSE(Frozen(far));
}

// Every tool placed in the level can be reached: its collider spans the height the shell flies at,
// and the walls' rays (flight legs and the aim preview) pass through it rather than bounce off it.
TEST_F(LevelTools, EveryToolStandsInTheShellsFlightAndOutOfTheWallRays) {
  const std::vector<Tools*> tools = runtime.FindAll<Tools>();
  ASSERT_GE(tools.size(), 4u) << "barrels and a frost bomb";
  const Vec3 from = shell->Object()->Position();
  // A mask with bit 8 alone set, which limits the ray to the walls and leaves the tools' own
  // colliders out of the test.
  constexpr int kWalls = 1 << 8;
  for (Tools* tool : tools) {
    SceneObject* o = tool->Object();
    Collider* c = o->GetComponent<Collider>();
    ASSERT_TRUE(c) << o->Path();
    EXPECT_TRUE(c->IsTrigger()) << o->Path() << ": debris and units pass through tools";
    const Bounds b = c->WorldBounds();
    EXPECT_LT(b.Min.y, from.y) << o->Path();
    EXPECT_GT(b.Max.y, from.y) << o->Path();
    Vec3 d = o->Position() - from;
    d.y = 0;
    RaycastHit hit;
    Physics::Raycast(from, d.Normalized(), hit, Physics::Infinity, kWalls);
    ASSERT_TRUE(hit.HasHit()) << o->Path();
    // The ray runs level from the shell towards the tool, and the first wall must lie beyond it.
    // For a tool 100 away, a hit at 120 passes, while a hit at 80 means something solid stands in
    // front.
    EXPECT_GT(hit.Distance, d.Magnitude()) << o->Path() << " is hidden behind a wall or stops the ray";
  }
}

TEST_F(LevelTools, TheLevelsGravityHoldsWhileItLivesAndTheDefaultComesBackAfter) {
  EXPECT_NEAR(Physics::Gravity().y, -98.0f, 1e-3f) << "debris falls at the field's scale";
  // Gravity is global to Physics, so without a reset the level's roughly tenfold value would carry
  // over into the next scene.
  runtime.LoadSceneNow(0);
  EXPECT_NEAR(Physics::Gravity().y, -9.81f, 1e-3f);
}
