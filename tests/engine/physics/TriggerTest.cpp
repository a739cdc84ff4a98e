#include <algorithm>
#include <map>

#include "PhysicsFixture.h"

namespace {
// Moves its object a fixed distance every frame update, like a linear move tween.
class FrameMover : public Component {
  CAROM_COMPONENT(FrameMover)
 public:
  Vec3 velocity;
  void HandleUpdate() override { Object()->SetPosition(Object()->Position() + velocity * Runtime::Current().DeltaTime()); }
};

class Thrower : public Component {
  CAROM_COMPONENT(Thrower)
 public:
  int calls = 0;
  void HandleTriggerEnter(Collider&) override {
    ++calls;
    throw std::runtime_error("handler failed");
  }
};

class TriggerTest : public PhysicsTest {
 protected:
  // A kinematic ball that can be placed by hand, and a static trigger box at the origin.
  void SetUp() override {
    zone = MakeTrigger(Box("zone", {0, 0, 0}, {2, 2, 2}));
    zoneLog = Record(zone);
    ball = Sphere("ball", {5, 0, 0}, 0.25f);
    Kinematic(ball);
    ballLog = Record(ball);
  }
  BoxCollider* zone = nullptr;
  SphereCollider* ball = nullptr;
  TriggerRecorder* zoneLog = nullptr;
  TriggerRecorder* ballLog = nullptr;
};

TEST_F(TriggerTest, EnterIsReportedOncePerEntryToBothSides) {
  Step();
  ball->Object()->SetPosition({0.5f, 0, 0});
  Step(10);  // staying inside reports nothing more
  EXPECT_EQ(zoneLog->entries, std::vector<std::string>{"ball"});
  EXPECT_EQ(ballLog->entries, std::vector<std::string>{"zone"});

  ball->Object()->SetPosition({5, 0, 0});
  Step(3);
  EXPECT_EQ(zoneLog->entries.size(), 1u);  // leaving is not reported
  ball->Object()->SetPosition({0, 0.5f, 0});
  Step();
  EXPECT_EQ(zoneLog->entries.size(), 2u);
}

TEST_F(TriggerTest, InactiveOrDisabledSidesReportNothing) {
  zone->Object()->SetActive(false);
  ball->Object()->SetPosition({0, 0, 0});
  Step(3);
  EXPECT_TRUE(zoneLog->entries.empty());
  EXPECT_TRUE(ballLog->entries.empty());

  // Switched on with the ball inside: that is an entry. A disabled component is not told.
  ballLog->SetEnabled(false);
  zone->Object()->SetActive(true);
  Step();
  EXPECT_EQ(zoneLog->entries.size(), 1u);
  EXPECT_TRUE(ballLog->entries.empty());
}

TEST_F(TriggerTest, NothingIsReportedWithoutARigidBodyOnEitherSide) {
  SphereCollider* loose = Sphere("loose", {5, 5, 0}, 0.25f);
  TriggerRecorder* looseLog = Record(loose);
  Step();
  loose->Object()->SetPosition({0, 0, 0});
  Step(3);
  EXPECT_TRUE(looseLog->entries.empty());
  EXPECT_TRUE(zoneLog->entries.empty());
}

TEST_F(TriggerTest, ChildCollidersBelongToTheRigidBodyAboveThem) {
  SceneObject* carrier = Object("carrier", {-5, 0, 0});
  carrier->AddComponent<Rigidbody>()->IsKinematic = true;
  SphereCollider* part = Sphere("part", {-5, 0, 0}, 0.25f, carrier);
  TriggerRecorder* partLog = Record(part);
  Step();
  carrier->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(partLog->entries, std::vector<std::string>{"zone"});
  EXPECT_EQ(part->AttachedRigidbody(), carrier->GetComponent<Rigidbody>());
}

TEST_F(TriggerTest, AFastShellDoesNotPassThroughThinTargetsBetweenSteps) {
  // A shell at 60 units/s on a 50-unit leg, frames of 0.05 s: 3 units per frame.
  SceneObject* shell = Object("shell", {10, 0, -20});
  Kinematic(shell->AddComponent<SphereCollider>())->Object();
  shell->GetComponent<SphereCollider>()->SetRadius(0.2f);
  SceneObject* enemyTrigger = Object("enemyTrigger", {10, 0, -20}, shell);
  auto* trigger = MakeTrigger(enemyTrigger->AddComponent<SphereCollider>());
  trigger->SetRadius(0.25f);
  TriggerRecorder* hits = Record(trigger);
  shell->AddComponent<FrameMover>()->velocity = {0, 0, 60};

  SceneObject* enemy = Object("enemy", {10, 0, 2.5f});  // frame poses: z = 1 and 4
  auto* capsule = enemy->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.3f);
  Kinematic(capsule);
  auto* catcher = MakeTrigger(Box("catcher", {10, 0, 20.5f}, {1, 1, 0.1f}));
  Record(catcher);

  for (int i = 0; i < 18; ++i) rt.Frame(0.05f);  // 0.9 s: 54 units, past both
  ASSERT_GT(shell->Position().z, 30.0f);
  EXPECT_EQ(hits->entries, (std::vector<std::string>{"enemy", "catcher"}));
  // Both of the shell's colliders enter the catcher; relays pick the one they look for.
  EXPECT_EQ(catcher->Object()->GetComponent<TriggerRecorder>()->entries,
            (std::vector<std::string>{"enemyTrigger", "shell"}));
}

TEST_F(TriggerTest, ACrowdOfTriggersReportsEachTouchingNeighbourAndNoOther) {
  // Kinematic trigger balls of radius 0.6 on a 3 x 3 grid one unit apart, made in an order
  // unlike their places: side neighbours (1 apart) touch, diagonal ones (1.41 apart) do not.
  // A long static box under the middle row touches only the three balls resting on it. All of it
  // stands clear of the fixture's zone and ball.
  const char* names[] = {"g", "c", "e", "a", "i", "b", "h", "d", "f"};  // a b c / d e f / g h i
  std::map<std::string, TriggerRecorder*> logs;
  for (const char* name : names) {
    int k = name[0] - 'a';
    SphereCollider* gridBall = MakeTrigger(Sphere(name, {20.0f + static_cast<float>(k % 3), 0, 20.0f + static_cast<float>(k / 3)}, 0.6f));
    Kinematic(gridBall);
    logs[name] = Record(gridBall);
  }
  Box("ledge", {21, -0.6f - 0.5f, 21}, {40, 1, 0.2f});
  Step();
  auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(sorted(logs["a"]->entries), (Names{"b", "d"}));
  EXPECT_EQ(sorted(logs["b"]->entries), (Names{"a", "c", "e"}));
  EXPECT_EQ(sorted(logs["d"]->entries), (Names{"a", "e", "g", "ledge"}));
  EXPECT_EQ(sorted(logs["e"]->entries), (Names{"b", "d", "f", "h", "ledge"}));
  EXPECT_EQ(sorted(logs["f"]->entries), (Names{"c", "e", "i", "ledge"}));
  EXPECT_EQ(sorted(logs["i"]->entries), (Names{"f", "h"}));
  Step(3);  // staying in touch reports nothing more
  EXPECT_EQ(logs["e"]->entries.size(), 5u);
}

TEST_F(TriggerTest, ASwitchedOnColliderPlacedElsewhereDoesNotSweepThroughTheGap) {
  // A pooled unit leaves at one end and comes back at the other, with the zone in between.
  ball->Object()->SetPosition({-5, 0, 0});
  Step();
  ball->Object()->SetActive(false);
  Step();
  ball->Object()->SetActive(true);
  ball->Object()->SetPosition({5, 0, 0});
  Step(2);
  EXPECT_TRUE(zoneLog->entries.empty());
}

TEST_F(TriggerTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  auto* thrower = zone->Object()->AddComponent<Thrower>();
  Record(zone);  // a second recorder after the thrower
  size_t before = rt.FailureCount();
  ball->Object()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(thrower->calls, 1);
  EXPECT_EQ(rt.FailureCount(), before + 1);
  std::vector<TriggerRecorder*> recorders;
  zone->Object()->GetComponents(recorders);
  ASSERT_EQ(recorders.size(), 2u);
  EXPECT_EQ(recorders[1]->entries.size(), 1u);
  EXPECT_EQ(ballLog->entries.size(), 1u);
}

TEST_F(TriggerTest, AHandlerThatSwitchesTheOtherSideOffStopsItsReports) {
  // The first report (to the zone) switches the ball off: the ball is not told afterwards.
  class Remover : public Component {
    CAROM_COMPONENT(Remover)
   public:
    void HandleTriggerEnter(Collider& other) override { other.Object()->SetActive(false); }
  };
  zone->Object()->AddComponent<Remover>();
  ball->Object()->SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(zoneLog->entries.size(), 1u);  // told before the remover ran
  EXPECT_TRUE(ballLog->entries.empty());
}
}  // namespace
