// The runtime's searches keep an index per searched type; whatever is born, destroyed (also from
// inside a destruction handler) or made in recycled storage between two searches, a search must
// give what a walk over every component gives.
#include <gtest/gtest.h>

#include <vector>

#include "support/RuntimeFixture.h"

namespace {
class Marker {  // not a component: found by a cross-cast
 public:
  virtual ~Marker() = default;
};

class Base : public Component {
  CAROM_COMPONENT(Base)
};

class Derived : public Base {
  CAROM_COMPONENT(Derived)
};

class Marked : public Component, public Marker {
  CAROM_COMPONENT(Marked)
};

// Destroys another object while its own goes.
class Chain : public Component {
  CAROM_COMPONENT(Chain)
 public:
  SceneObject* next = nullptr;

 protected:
  void HandleDestroy() override {
    if (next) Runtime::Current().Destroy(next);
  }
};

class SearchTest : public RuntimeFixture {
 protected:
  // What the searches must give: every active, enabled component of type T, in creation order
  // (the objects here are roots, which Roots() lists in creation order).
  template <class T>
  std::vector<T*> Walk() {
    std::vector<T*> out;
    for (SceneObject* o : runtime.Roots())
      for (auto& c : o->Components())
        if (c->IsActiveAndEnabled())
          if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  void ExpectSearchesAgree(const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(runtime.FindAll<Base>(), Walk<Base>());
    EXPECT_EQ(runtime.FindAll<Derived>(), Walk<Derived>());
    EXPECT_EQ(runtime.FindAll<Marker>(), Walk<Marker>());
    std::vector<Base*> bases = Walk<Base>();
    EXPECT_EQ(runtime.FindFirst<Base>(), bases.empty() ? nullptr : bases.front());
  }
};
}  // namespace

TEST_F(SearchTest, SearchesFollowBirthsDestructionsAndRecycledStorage) {
  Base* a = runtime.CreateObject("a")->AddComponent<Base>();
  runtime.CreateObject("b")->AddComponent<Derived>();
  runtime.CreateObject("c")->AddComponent<Marked>();
  ExpectSearchesAgree("first search");
  ASSERT_EQ(runtime.FindAll<Base>().size(), 2u);

  // Destroyed first and last, born after: the next search sees both changes at once.
  runtime.Destroy(a->Object());
  Step();
  SceneObject* d = runtime.CreateObject("d");
  d->AddComponent<Derived>();
  d->AddComponent<Marked>();
  ExpectSearchesAgree("after a destruction and a birth");

  // A chain of destructions inside one flush, one of them from a destruction handler.
  SceneObject* e = runtime.CreateObject("e");
  e->AddComponent<Derived>();
  Chain* chain = runtime.CreateObject("f")->AddComponent<Chain>();
  chain->next = e;
  runtime.Destroy(d);
  runtime.Destroy(chain->Object());
  Step();
  ExpectSearchesAgree("after a chain of destructions");

  // A copy of a template made in the storage of a destroyed copy, possibly at the same address.
  SceneObject* tpl = runtime.CreateTemplateObject("T");
  tpl->AddComponent<Derived>();
  SceneObject* first = runtime.Instantiate(*tpl);
  ExpectSearchesAgree("with a copy");
  runtime.Destroy(first);
  Step();
  ExpectSearchesAgree("its copy gone");
  runtime.Instantiate(*tpl);
  runtime.Instantiate(*tpl)->SetActive(false);
  ExpectSearchesAgree("with a recycled copy and an inactive one");
  EXPECT_EQ(runtime.FindAll<Derived>().size(), 2u);  // b and the active copy, each once
}
