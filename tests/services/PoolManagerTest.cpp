/*
 * Checks how a pool manager hands out, takes back and grows its copies, and how it reports failed
 * look-ups. Each test makes inactive templates, lists them as pools and passes them to Manager(),
 * which returns once the start copies exist. Copies are children of the manager's object, so child
 * indexes and counts show which copy came out and whether a new one was made.
 */
#include <gtest/gtest.h>

#include "services/PoolManager.h"
#include "support/RuntimeFixture.h"

namespace {
class PoolTest : public RuntimeFixture {
 protected:
  PoolObject* Template(const std::string& name) {
    SceneObject* t = runtime.CreateTemplateObject(name);
    return t->AddComponent<PoolObject>();
  }
  PoolManager* Manager(std::vector<Pool> pools) {
    // The manager makes its start copies when this scope closes, so the list must be filled before
    // the return; AddComponent alone would leave it with no pools to build from.
    Runtime::BuildScope scope(runtime);
    auto* m = runtime.CreateObject("Pools")->AddComponent<PoolManager>();
    m->Pools() = std::move(pools);
    return m;
  }
  static Pool Entry(std::string name, int count, PoolObject* tpl) {
    Pool p;
    p.Name = std::move(name);
    p.StartCount = count;
    p.PoolObject = tpl;
    return p;
  }
  // Gives the message of the exception that f throws, or an empty string if it throws none, so a
  // missing failure shows up as a text mismatch.
  std::string Error(const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
};
}  // namespace

TEST_F(PoolTest, StartCopiesWaitInactiveUnderTheManagerAndComeOutFirstInFirstOut) {
  PoolObject* tpl = Template("Small");
  PoolManager* m = Manager({Entry("Small", 3, tpl)});
  ASSERT_EQ(m->Object()->ChildCount(), 3u);
  for (SceneObject* c : m->Object()->Children()) EXPECT_FALSE(c->ActiveSelf());
  EXPECT_EQ(PoolManager::Instance, m);

  PoolObject* first = m->GetObject("Small", {1, 0, 2}, Quat::Euler(0, 180, 0));
  EXPECT_EQ(first->Object(), m->Object()->Child(0));
  EXPECT_TRUE(first->Object()->ActiveSelf());
  EXPECT_TRUE(first->Object()->Position() == Vec3(1, 0, 2));
  EXPECT_EQ(first->Name(), "Small");

  PoolObject* second = m->GetObject("Small", {}, Quat::Identity());
  // With two of three copies out, the queue holds only child 2; this return puts the first copy
  // behind it.
  first->ReturnInPool();
  EXPECT_FALSE(first->Object()->ActiveSelf());
  EXPECT_EQ(m->GetObject("Small", {}, Quat::Identity())->Object(), m->Object()->Child(2));
  EXPECT_EQ(m->GetObject("Small", {}, Quat::Identity()), first);  // back of the queue
  (void)second;
}

TEST_F(PoolTest, AnEmptyPoolGrowsOneCopyAtATime) {
  PoolObject* tpl = Template("Fx");
  PoolManager* m = Manager({Entry("Fx", 0, tpl)});
  EXPECT_EQ(m->Object()->ChildCount(), 0u);
  PoolObject* a = m->GetObject("Fx", {}, Quat::Identity());
  PoolObject* b = m->GetObject("Fx", {}, Quat::Identity());
  EXPECT_NE(a, b);
  EXPECT_EQ(m->Object()->ChildCount(), 2u);
  // The order of returns sets the order of the next takes, so a must come out before b.
  m->ReturnObject(a);
  m->ReturnObject(b);
  EXPECT_EQ(m->GetObject("Fx", {}, Quat::Identity()), a);
}

TEST_F(PoolTest, LookUpsUseTheFirstMatchingPool) {
  PoolObject* t1 = Template("A");
  PoolObject* t2 = Template("B");
  PoolManager* m = Manager({Entry("Same", 1, t1), Entry("Same", 1, t2)});
  // Takes the only copy of the first pool, leaving its queue empty for the return below.
  PoolObject* byName = m->GetObject("Same", {}, Quat::Identity());
  EXPECT_EQ(byName->Object()->Name(), "A");
  // A look-up by template passes over the first "Same" pool, because it compares the template and
  // not the name.
  PoolObject* byTemplate = m->GetObject(t2, {}, Quat::Identity());
  EXPECT_EQ(byTemplate->Object()->Name(), "B");
  // Returning by name always goes to the first pool, which hands the B copy out next.
  m->ReturnObject(byTemplate);
  // The first pool now holds a copy of a template that isn't its own, so a pool's name doesn't
  // guarantee what its copies were made from.
  EXPECT_EQ(m->GetObject("Same", {}, Quat::Identity()), byTemplate);
}

TEST_F(PoolTest, LookUpFailuresCarryTheirMessagesAndChangeNothing) {
  PoolObject* tpl = Template("Small");
  PoolObject* stray = Template("Stray");
  PoolManager* m = Manager({Entry("Small", 1, tpl)});
  // Names are matched with case: "small" does not find "Small".
  EXPECT_EQ(Error([&] { m->GetObject("small", {}, Quat::Identity()); }),
            "Такого пула ты не создавал! Добавь его в список менеджера ;)");
  EXPECT_EQ(Error([&] { m->GetObject(stray, {}, Quat::Identity()); }),
            "Либо ты не добавил такой объект в пул, либо ты ввёл мне NULL");
  // The cast selects the look-up by template; null fails there with the same message as an
  // unlisted template.
  EXPECT_EQ(Error([&] { m->GetObject(static_cast<const PoolObject*>(nullptr), {}, Quat::Identity()); }),
            "Либо ты не добавил такой объект в пул, либо ты ввёл мне NULL");

  PoolObject* out = m->GetObject("Small", {}, Quat::Identity());
  // A return finds its pool by the name stored in the copy, so renaming it to a pool that isn't
  // listed makes the return fail.
  out->Init("Elsewhere", m);
  out->Object()->SetActive(true);
  EXPECT_EQ(Error([&] { m->ReturnObject(out); }), "Некуда возвращать этот объект! Пул таких не принимает!");
  // Still active: the pool is looked up before the copy is switched off.
  EXPECT_TRUE(out->Object()->ActiveSelf());
}

TEST_F(PoolTest, InstanceIsTheLatestManagerAndNoneOnceItIsDestroyed) {
  // Even a manager with no pools takes over Instance.
  PoolManager* older = Manager({});
  PoolManager* latest = Manager({});
  EXPECT_EQ(PoolManager::Instance, latest);
  runtime.Destroy(older->Object());
  Step();
  EXPECT_EQ(PoolManager::Instance, latest);  // destroying an older one leaves the latest
  runtime.Destroy(latest->Object());
  Step();
  EXPECT_EQ(PoolManager::Instance, nullptr);
}
