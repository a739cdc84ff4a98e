/*
 * Runs the runtime frame by frame and checks when components are created, enabled, started,
 * updated, stepped, disabled and destroyed. The small components write to the shared Journal(),
 * count their calls or throw; a test builds objects, runs frames with Step, Simulate or Frame,
 * then compares the journal or the counts with what it expects. The journal is shared, so the
 * fixture empties it first, and tests clear it again after their setup to compare only the calls
 * they are about.
 */
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "core/scene/Time.h"
#include "support/Recorder.h"
#include "support/RuntimeFixture.h"

namespace {
// Makes a child object with a recorder during its own start, to see mid-frame creation.
class Spawner : public Component {
  CAROM_COMPONENT(Spawner)
 public:
  bool spawnInUpdate = false;
  bool spawned = false;

 protected:
  void HandleUpdate() override {
    if (!spawnInUpdate || spawned) return;
    // Set before spawning, so each Spawner makes one object however many frames run. Otherwise the
    // test's second Step would journal another spawn beside late.HandleStart.
    spawned = true;
    Journal().push_back("spawn.begin");
    Spawn();
    Journal().push_back("spawn.end");
  }
  void Spawn() {
    // Holds back the new object's create and enable calls until the scope ends. The label is set
    // only after AddComponent returns, yet the journal must show "late.HandleCreate" before
    // "spawn.end".
    Runtime::BuildScope scope(Runtime::Current());
    auto* r = Runtime::Current().CreateObject("late")->AddComponent<Recorder>();
    r->label = "late";
  }
};

class Thrower : public Component {
  CAROM_COMPONENT(Thrower)
 public:
  int updates = 0;

 protected:
  void HandleUpdate() override {
    // Counted before the throw, so the count shows how often the loop called the handler although
    // no call finishes.
    ++updates;
    throw std::runtime_error("broken handler");
  }
};

// Finds its data broken at its first frame, as a level whose surface cannot be built does.
class BrokenDataFinder : public Component {
  CAROM_COMPONENT(BrokenDataFinder)
 public:
  // Differs between the two finders in the test, so the message tells whose failure was kept.
  const char* file = "level.json";

 protected:
  void HandleStart() override { throw DataError(file, 3, "no walkable surface"); }
};

// Steps only, and a kind of it that adds nothing: the walks find the hook through the base.
class Stepper : public Component {
  CAROM_COMPONENT(Stepper)
 public:
  const char* label = "stepper";

 protected:
  void HandlePhysicsStep() override { Journal().push_back(std::string(label) + ".step"); }
};
class PlainStepper : public Stepper {
  CAROM_COMPONENT(PlainStepper)
};
class Updater : public Component {
  CAROM_COMPONENT(Updater)
 protected:
  void HandleUpdate() override { Journal().push_back("updater.update"); }
};
class Quiet : public Component {
  CAROM_COMPONENT(Quiet)
};

class LifecycleTest : public RuntimeFixture {
 protected:
  LifecycleTest() { Journal().clear(); }
  Recorder* Add(SceneObject* o, const std::string& label) {
    auto* r = o->AddComponent<Recorder>();
    // Set once AddComponent has returned, so a call made during AddComponent is journalled without
    // this label. Inside a scene load the create calls wait for the whole scene, so there they
    // carry it.
    r->label = label;
    return r;
  }
};
}  // namespace

TEST_F(LifecycleTest, ALoadedSceneCreatesEverythingBeforeEnablingAndStartsBeforeTheFirstUpdate) {
  runtime.SetScenes(2, [this](int index) {
    auto* a = runtime.CreateObject("a" + std::to_string(index));
    Add(a, "a" + std::to_string(index));
    auto* b = runtime.CreateObject("b", a);
    Add(b, "b" + std::to_string(index));
  });
  runtime.LoadSceneNow(0);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a0.HandleCreate", "b0.HandleCreate", "a0.HandleEnable", "b0.HandleEnable"}));
  Journal().clear();
  Step();
  // Both components also get updates in this frame, but Recorder counts those instead of
  // journalling them.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a0.HandleStart", "b0.HandleStart"}));

  // A load asked for mid-frame happens at the frame's end: the old scene goes first, then the new one comes.
  Journal().clear();
  runtime.LoadScene(1);
  EXPECT_EQ(runtime.ActiveSceneIndex(), 0);
  Step();
  EXPECT_EQ(runtime.ActiveSceneIndex(), 1);
  // The whole old scene is disabled before any of it is destroyed. There is no a1.HandleStart yet:
  // the load comes after this frame's starts, so the new scene waits for the next frame.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a0.HandleDisable", "b0.HandleDisable", "a0.HandleDestroy", "b0.HandleDestroy",
                                                 "a1.HandleCreate", "b1.HandleCreate", "a1.HandleEnable", "b1.HandleEnable"}));
}

TEST_F(LifecycleTest, ObjectsMarkedToSurviveLoadsStay) {
  runtime.SetScenes(2, [this](int index) { Add(runtime.CreateObject("s"), "s" + std::to_string(index)); });
  runtime.LoadSceneNow(0);
  auto* keeper = runtime.CreateObject("keeper");
  Add(keeper, "keeper");
  keeper->MarkSurviveLoads();
  ObjectId id = keeper->Id();
  runtime.LoadScene(1);
  Step();
  EXPECT_TRUE(ObjectTable::IsAlive(id));
  // The two roots are the keeper and the "s" of scene 1; the "s" of scene 0 went with its scene.
  EXPECT_EQ(runtime.Roots().size(), 2u);
}

TEST_F(LifecycleTest, AnObjectMadeMidFrameIsCreatedAndEnabledInsideTheCallAndStartsNextFrame) {
  runtime.CreateObject("spawner")->AddComponent<Spawner>()->spawnInUpdate = true;
  Step();  // the spawner starts; its first update spawns
  EXPECT_EQ(Journal(), (std::vector<std::string>{"spawn.begin", "late.HandleCreate", "late.HandleEnable", "spawn.end"}));
  Journal().clear();
  Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"late.HandleStart"}));
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndAnInactiveObjectIsCreatedOnlyWhenFirstActivated) {
  auto* parent = runtime.CreateObject("p");
  auto* child = runtime.CreateObject("c", parent);
  Add(parent, "p");
  Add(child, "c");
  Journal().clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.HandleDisable", "c.HandleDisable"}));

  Journal().clear();
  auto* dormant = runtime.CreateObject("d", parent);  // under an inactive parent
  Add(dormant, "d");
  EXPECT_TRUE(Journal().empty());
  parent->SetActive(true);
  // Only d is created here, as p and c were created while active. Its creation comes before every
  // enable call, and the enable calls then run from parent to children.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"d.HandleCreate", "p.HandleEnable", "c.HandleEnable", "d.HandleEnable"}));
}

TEST_F(LifecycleTest, EachHookReachesTheTypesThatHaveItInCreationOrderBaseOverridesIncluded) {
  // The hooks can be asked of components that belong to no object. Comparing with one exact flag
  // also shows that no other hook is reported.
  EXPECT_EQ(Quiet().HasHooks(), 0u);
  EXPECT_EQ(Updater().HasHooks(), Component::kUpdateHook);
  EXPECT_EQ(PlainStepper().HasHooks(), Component::kPhysicsStepHook);
  SceneObject* o = runtime.CreateObject("o");
  o->AddComponent<PlainStepper>()->label = "plain";
  o->AddComponent<Quiet>();
  o->AddComponent<Updater>();
  // Born inactive, its hooks come when it is switched on.
  SceneObject* later = runtime.CreateObject("later");
  later->SetActive(false);
  later->AddComponent<Stepper>()->label = "later";
  Journal().clear();
  // One physics step is 0.02 s, so this frame holds exactly one, and steps run before updates.
  runtime.Frame(0.02f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"plain.step", "updater.update"}));
  later->SetActive(true);
  Journal().clear();
  runtime.Frame(0.02f);  // its start comes first in the frame, so it steps at once
  EXPECT_EQ(Journal(), (std::vector<std::string>{"plain.step", "later.step", "updater.update"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
  auto* o = runtime.CreateObject("o");
  auto* r = Add(o, "o");
  Step();
  // Copied now, because o must not be read once the frame's end has destroyed the object; the id
  // can still be looked up.
  ObjectId id = o->Id();
  runtime.Destroy(o);
  EXPECT_TRUE(ObjectTable::IsAlive(id));
  EXPECT_TRUE(o->IsDestroyPending());
  Journal().clear();
  Step();
  EXPECT_FALSE(ObjectTable::IsAlive(id));
  EXPECT_EQ(Journal(), (std::vector<std::string>{"o.HandleDisable", "o.HandleDestroy"}));
  (void)r;
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  auto* r = Add(runtime.CreateObject("o"), "o");
  Simulate(1.0f);
  EXPECT_EQ(r->physicsSteps, 50);  // the first frame (1/60 s) is too short for a step
  // The time is a sum of many small float frame times, hence the tolerance.
  EXPECT_NEAR(runtime.TimeSinceStart(), 1.0f, 1e-4f);
  // Scaled time stands still from here, so no further step comes due, while updates go on with a
  // delta of zero.
  runtime.SetTimeScale(0);
  int before = r->physicsSteps;
  int updates = r->updates;
  Simulate(1.0f);
  EXPECT_EQ(r->physicsSteps, before);
  EXPECT_GT(r->updates, updates);  // frames still run
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

TEST_F(LifecycleTest, AFailingComponentIsLoggedAndTheLoopCarriesOn) {
  auto* bad = runtime.CreateObject("bad")->AddComponent<Thrower>();
  auto* good = Add(runtime.CreateObject("good"), "good");
  Step(3);
  EXPECT_EQ(bad->updates, 3);
  // good was created after bad, so it is updated only if each throw is caught around the single
  // handler and not around the whole frame.
  EXPECT_EQ(good->updates, 3);
  EXPECT_EQ(runtime.FailureCount(), 3u);
  EXPECT_TRUE(LogHas("Thrower.HandleUpdate on 'bad': broken handler"));
  EXPECT_FALSE(runtime.DataFailure()) << "a failing handler is no broken data";
}

TEST_F(LifecycleTest, BrokenDataFoundWhileRunningIsKeptForTheProgramToStopOn) {
  runtime.CreateObject("first")->AddComponent<BrokenDataFinder>();
  runtime.CreateObject("second")->AddComponent<BrokenDataFinder>()->file = "other.json";
  auto* good = Add(runtime.CreateObject("good"), "good");
  Step(2);
  EXPECT_EQ(good->updates, 2) << "the runtime itself carries on";
  ASSERT_TRUE(runtime.DataFailure());
  try {
    // Rethrowing brings back the original type, so the catch below also checks that a DataError
    // was kept.
    std::rethrow_exception(runtime.DataFailure());
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), "level.json:3: no walkable surface") << "the first one found";
  }
}

TEST_F(LifecycleTest, FindAllReturnsOnlyActiveEnabledComponents) {
  auto* a = Add(runtime.CreateObject("a"), "a");
  auto* b = Add(runtime.CreateObject("b"), "b");
  auto* c = Add(runtime.CreateObject("c"), "c");
  b->Object()->SetActive(false);
  c->SetEnabled(false);
  // b drops out because its object is off, c because the component itself is off on an active
  // object.
  EXPECT_EQ(runtime.FindAll<Recorder>(), (std::vector<Recorder*>{a}));
}

TEST_F(LifecycleTest, DetachingKeepsTheWorldPlacement) {
  auto* parent = runtime.CreateObject("p");
  parent->SetPosition({10, 0, 0});
  parent->SetRotation(Quat::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  auto* child = runtime.CreateObject("c", parent);
  child->SetLocalPosition({0, 0, 1});
  Vec3 world = child->Position();
  // The parent scales (0, 0, 1) to (0, 0, 2), its quarter turn about y makes that (2, 0, 0), and
  // its position adds 10 to x.
  EXPECT_TRUE(world == Vec3(12, 0, 0));
  // By default the world placement is kept, so the local values must take over what the parent
  // gave: the turn and the scale of 2.
  child->SetParent(nullptr);
  EXPECT_TRUE(child->Position() == world);
  EXPECT_TRUE(child->Rotation() == Quat::Euler(0, 90, 0));
  EXPECT_TRUE(child->LocalScale() == Vec3(2, 2, 2));
  // With false the local values are kept instead: (12, 0, 0) stays as it is and now counts from
  // the parent, which puts the child at (10, 0, -24) in the world.
  child->SetParent(parent, false);
  EXPECT_TRUE(child->LocalPosition() == world);
}
