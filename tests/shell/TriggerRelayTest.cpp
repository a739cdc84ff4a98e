/*
 * Checks that a trigger relay raises OnTrigger with the component found on the object that enters
 * its box. Relay builds the box and the relay, Visitor builds a kinematic body with a small
 * sphere, and Enter carries that body into the box while the simulation runs. A test subscribes
 * before anything enters and then checks what its callback collected.
 */
#include "ShellScene.h"
#include "shell/TriggerShell.h"

namespace {
// A kind the relay is never told about, used to show that a lookup by base type still finds it.
class BarrelLike : public CountingTool {
  CAROM_COMPONENT(BarrelLike)
};

// A static trigger box at the origin carrying relay R, and kinematic visitors placed by hand.
class TriggerRelayTest : public ShellScene {
 protected:
  template <class R>
  R* Relay() {
    SceneObject* o = runtime.CreateObject("Relay");
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetIsTrigger(true);
    return o->AddComponent<R>();
  }
  SceneObject* Visitor(Vec3 at, SceneObject* parent = nullptr) {
    SceneObject* o = runtime.CreateObject("Visitor", parent);
    o->SetPosition(at);
    o->AddComponent<Rigidbody>()->IsKinematic = true;
    // With radius 0.25, a visitor placed at x 5 reaches in to 4.75, clear of the box.
    o->AddComponent<SphereCollider>()->SetRadius(0.25f);
    return o;
  }
  void Enter(SceneObject* visitor) {
    // This step runs with the visitor still outside, so the move to the origin counts as a new
    // entry.
    Step();
    visitor->SetPosition({0, 0, 0});
    Simulate(0.1f);
  }
};

TEST_F(TriggerRelayTest, ReportsTheEnteringObjectsOwnComponentOncePerEntry) {
  auto* relay = Relay<TriggerEnemy>();
  std::vector<Enemy*> seen;
  relay->OnTrigger.SubscribeCallback({}, this, [&](Enemy* e) { seen.push_back(e); });
  SceneObject* visitor = Visitor({5, 0, 0});
  auto* enemy = visitor->AddComponent<Enemy>();
  Enter(visitor);
  Simulate(0.2f);  // staying inside reports nothing more
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], enemy);
  visitor->SetPosition({5, 0, 0});
  Simulate(0.1f);  // leaving reports nothing
  Enter(visitor);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(TriggerRelayTest, IgnoresComponentsOnParentsChildrenAndOtherKinds) {
  auto* relay = Relay<TriggerEnemy>();
  int raised = 0;
  relay->OnTrigger.SubscribeCallback({}, this, [&](Enemy*) { ++raised; });
  SceneObject* parent = runtime.CreateObject("Parent");
  parent->SetPosition({5, 0, 0});
  parent->AddComponent<Enemy>();
  SceneObject* child = Visitor({5, 0, 0}, parent);
  Visitor({0, 0, 0}, Visitor({5, 0, 3}))->AddComponent<CountingTool>();  // another kind, entering too
  SceneObject* withChildEnemy = Visitor({5, 0, -3});
  runtime.CreateObject("Below", withChildEnemy)->AddComponent<Enemy>();
  Step();
  // One visitor has its Enemy on the parent and the other on a child, so a relay that searched up
  // or down the hierarchy would raise here.
  child->SetPosition({0, 0, 0});
  withChildEnemy->SetPosition({0, 0, 0});
  Simulate(0.1f);
  EXPECT_EQ(raised, 0);
}

TEST_F(TriggerRelayTest, ReportsDerivedKindsAsTheirBase) {
  auto* relay = Relay<TriggerTools>();
  std::vector<Tools*> seen;
  relay->OnTrigger.SubscribeCallback({}, this, [&](Tools* t) { seen.push_back(t); });
  SceneObject* visitor = Visitor({5, 0, 0});
  auto* barrel = visitor->AddComponent<BarrelLike>();
  Enter(visitor);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], barrel);
}

TEST_F(TriggerRelayTest, AnInactiveRelayReportsNothing) {
  auto* relay = Relay<TriggerShell>();
  int raised = 0;
  relay->OnTrigger.SubscribeCallback({}, this, [&](Shell*) { ++raised; });
  MakeShell({5, 0, 0});
  relay->Object()->SetActive(false);
  Enter(shell->Object());
  EXPECT_EQ(raised, 0);
  // Moved back out before the relay is switched on again, so that the next Enter is a fresh entry.
  shell->Object()->SetPosition({5, 0, 0});
  relay->Object()->SetActive(true);
  relay->SetEnabled(false);
  Enter(shell->Object());
  EXPECT_EQ(raised, 0);
  relay->SetEnabled(true);
  shell->Object()->SetPosition({5, 0, 0});
  // The same visitor now raises, which shows that the silence before came from the relay's state
  // and not from the setup.
  Enter(shell->Object());
  EXPECT_EQ(raised, 1);
}
}  // namespace
