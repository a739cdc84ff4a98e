/*
 * Checks that copies of a template come alive on their own, with references redirected to their
 * own parts, and that a reference to a missing object throws when used. Most of it depends on
 * whether a target lies inside the copied tree or outside it.
 */
#include <gtest/gtest.h>

#include "core/scene/Ref.h"
#include "support/RuntimeFixture.h"

namespace {
class Holder : public Component {
  CAROM_COMPONENT(Holder)
 public:
  Ref<SceneObject> target;
  Ref<Holder> peer;
  int value = 0;
  int created = 0;

 protected:
  void HandleCreate() override { ++created; }
};

class InstantiateTest : public RuntimeFixture {};
}  // namespace

TEST_F(InstantiateTest, CopiesOfATemplateAreAliveIndependentAndPointAtTheirOwnObjects) {
  SceneObject* root = runtime.CreateTemplateObject("Enemy");
  SceneObject* part = runtime.CreateObject("Body", root);
  auto* rootHolder = root->AddComponent<Holder>();
  auto* partHolder = part->AddComponent<Holder>();
  SceneObject* outside = runtime.CreateObject("Outside");
  // Two references stay within the template, one to an object and one to a component, and the
  // third leads out, so each kind of target is covered.
  rootHolder->target = part;
  rootHolder->peer = partHolder;
  partHolder->target = outside;
  EXPECT_EQ(rootHolder->created, 0);  // templates never come alive
  EXPECT_TRUE(runtime.FindAll<Holder>().empty());

  // Given a component, Instantiate copies the whole object with its children and returns the
  // matching component of the copy.
  auto* copyA = runtime.Instantiate(*rootHolder);
  auto* copyB = runtime.Instantiate(*rootHolder);
  ASSERT_NE(copyA, nullptr);
  EXPECT_EQ(copyA->created, 1);
  EXPECT_EQ(copyA->target.Get(), copyA->Object()->Find("Body"));
  EXPECT_EQ(copyA->peer.Get(), copyA->Object()->Find("Body")->GetComponent<Holder>());
  EXPECT_EQ(copyA->peer->target.Get(), outside);  // outside the template: unchanged
  copyA->value = 5;
  EXPECT_EQ(copyB->value, 0);
  EXPECT_NE(copyA->target.Get(), copyB->target.Get());
  // Two copies with two holders each; the template's own two are not counted.
  EXPECT_EQ(runtime.FindAll<Holder>().size(), 4u);
}

TEST_F(InstantiateTest, ARefToAGoneObjectThrowsAMissingReference) {
  auto* h = runtime.CreateObject("h")->AddComponent<Holder>();
  SceneObject* t = runtime.CreateObject("t");
  h->target = t;
  EXPECT_TRUE(h->target);
  runtime.Destroy(t);
  // Destroy takes effect at the end of the frame, so the reference turns false only after this
  // step.
  Step();
  EXPECT_FALSE(h->target);
  EXPECT_THROW(h->target->Name(), MissingReferenceError);
  // A reference that was never set fails the same way as one whose object has gone.
  Ref<SceneObject> unset;
  EXPECT_THROW(unset->Name(), MissingReferenceError);
}

TEST_F(InstantiateTest, ACopyUnderAParentKeepsTheTemplatesPlacementAsLocal) {
  SceneObject* tpl = runtime.CreateTemplateObject("T");
  tpl->SetPosition({1, 2, 3});
  SceneObject* parent = runtime.CreateObject("P");
  parent->SetPosition({10, 0, 0});
  SceneObject* copy = runtime.Instantiate(*tpl, parent);
  EXPECT_EQ(copy->Parent(), parent);
  // The template's (1, 2, 3) is taken as an offset from the parent at (10, 0, 0), which gives (11,
  // 2, 3).
  EXPECT_TRUE(copy->Position() == Vec3(11, 2, 3));
  EXPECT_FALSE(copy->IsTemplate());
}
