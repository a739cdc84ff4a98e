/*
 * Copies template objects under other templates and in groups, and checks which copies come alive
 * and where their references lead. A counter raised in HandleCreate tells a live copy from a
 * dormant one.
 */
#include <gtest/gtest.h>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Runtime.h"

namespace {

class Pointer : public Component {
  CAROM_COMPONENT(Pointer)
 public:
  Ref<SceneObject> target;
  int created = 0;

 protected:
  void HandleCreate() override { ++created; }
};

TEST(InstantiateIntoTemplates, ACopyUnderATemplateObjectStaysDormant) {
  Runtime rt;
  SceneObject* inner = rt.CreateTemplateObject("Inner");
  // Points at its own object, so a reference that was not redirected would still show the
  // original.
  inner->AddComponent<Pointer>()->target = inner;
  SceneObject* outer = rt.CreateTemplateObject("Outer");

  // The parent decides: under a template the copy becomes part of that template and HandleCreate
  // is not called.
  SceneObject* nested = rt.Instantiate(*inner, outer);
  EXPECT_TRUE(nested->IsTemplate());
  EXPECT_FALSE(nested->IsBorn());
  EXPECT_EQ(nested->Parent(), outer);
  EXPECT_EQ(nested->GetComponent<Pointer>()->created, 0);
  EXPECT_EQ(nested->GetComponent<Pointer>()->target.Get(), nested);

  // A live copy of the outer template brings its nested part to life, pointing at itself.
  SceneObject* live = rt.Instantiate(*outer);
  SceneObject* liveInner = live->Find("Inner");
  ASSERT_NE(liveInner, nullptr);
  EXPECT_TRUE(liveInner->IsBorn());
  EXPECT_EQ(liveInner->GetComponent<Pointer>()->created, 1);
  EXPECT_EQ(liveInner->GetComponent<Pointer>()->target.Get(), liveInner);
}

TEST(InstantiateIntoTemplates, AGroupCopyRedirectsReferencesBetweenItsRoots) {
  Runtime rt;
  SceneObject* a = rt.CreateTemplateObject("A");
  SceneObject* b = rt.CreateTemplateObject("B");
  SceneObject* outside = rt.CreateObject("Outside");
  // One reference leads to another root of the group and one leads out of it. Since both roots are
  // copied in one call, the first must follow to the copy of b, while the second stays.
  a->AddComponent<Pointer>()->target = b;
  b->AddComponent<Pointer>()->target = outside;

  std::vector<SceneObject*> copies = rt.InstantiateGroup({a, b});
  // Copies come back in the order of the roots given.
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->GetComponent<Pointer>()->target.Get(), copies[1]);
  EXPECT_EQ(copies[1]->GetComponent<Pointer>()->target.Get(), outside);
  EXPECT_TRUE(copies[0]->IsBorn());
  EXPECT_FALSE(copies[0]->SurvivesLoads());
  EXPECT_EQ(copies[0]->GetComponent<Pointer>()->created, 1);
}

}  // namespace
