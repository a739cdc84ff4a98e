// A destroyed copy of a template lends its storage to the next copy of the same template: the new
// copy must be indistinguishable from a fresh one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scene/Ref.h"
#include "support/Recorder.h"
#include "support/RuntimeFixture.h"

namespace {
class Part : public Component {
  CAROM_COMPONENT(Part)
 public:
  Ref<SceneObject> target;
  Ref<Part> peer;
  std::string text = "default";
  std::vector<int> values;
  int createdSeen = 0;  // counts HandleCreate calls this instance saw

 protected:
  void HandleCreate() override { ++createdSeen; }
};

class Other : public Component {
  CAROM_COMPONENT(Other)
 public:
  int n = 0;
};

class RecycledCopyTest : public RuntimeFixture {
 protected:
  // Bar
  //   Panel (inactive in the template)
  //     Line
  SceneObject* MakeTemplate() {
    SceneObject* root = runtime.CreateTemplateObject("Bar");
    SceneObject* panel = runtime.CreateObject("Panel", root);
    SceneObject* line = runtime.CreateObject("Line", panel);
    rootPart = root->AddComponent<Part>();
    linePart = line->AddComponent<Part>();
    rootPart->target = line;
    rootPart->peer = linePart;
    rootPart->text = "a text longer than any short-string buffer";
    rootPart->values = {1, 2, 3};
    linePart->target = outside;
    root->SetTag("Bars");
    root->SetLayer(5);
    root->SetLocalPosition({1, 2, 3});
    panel->SetActive(false);
    return root;
  }

  SceneObject* outside = runtime.CreateObject("Outside");
  Part* rootPart = nullptr;
  Part* linePart = nullptr;
};
}  // namespace

TEST_F(RecycledCopyTest, ARecycledCopyIsTheTemplateAgainWithFreshIdsAndTheOldCopyGone) {
  SceneObject* tpl = MakeTemplate();
  Part* first = runtime.Instantiate(*rootPart);
  SceneObject* firstObject = first->Object();
  SceneObject* firstLine = firstObject->Find("Panel/Line");
  const ObjectId oldRoot = firstObject->Id(), oldLine = firstLine->Id();
  Ref<SceneObject> oldRef = firstObject;
  Ref<Part> oldPartRef = first;
  Ref<Part> oldLinePartRef = firstLine->GetComponent<Part>();

  // The old copy changed every way game code can change it.
  first->text = "changed";
  first->values.push_back(4);
  first->target = outside;
  first->peer = nullptr;
  first->SetEnabled(false);
  firstObject->SetName("Renamed");
  firstObject->SetTag("Other");
  firstObject->SetLayer(1);
  firstObject->SetLocalPosition({9, 9, 9});
  firstObject->SetLocalScale({2, 2, 2});
  firstObject->Find("Panel")->SetActive(true);
  firstLine->GetComponent<Part>()->text = "line changed";
  Step();
  runtime.Destroy(firstObject);
  Step();
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(oldPartRef);
  EXPECT_FALSE(oldLinePartRef);

  Part* second = runtime.Instantiate(*rootPart);
  SceneObject* o = second->Object();
  // The storage was reused (otherwise this test shows nothing about recycling)...
  EXPECT_EQ(o, firstObject);
  EXPECT_EQ(static_cast<Component*>(second), static_cast<Component*>(first));
  // ...and nothing of the old copy shows through it.
  EXPECT_NE(o->Id(), oldRoot);
  EXPECT_NE(o->Find("Panel/Line")->Id(), oldLine);
  EXPECT_FALSE(ObjectTable::IsAlive(oldRoot));
  EXPECT_FALSE(ObjectTable::IsAlive(oldLine));
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(oldPartRef);
  EXPECT_FALSE(oldLinePartRef);
  EXPECT_THROW(oldPartRef->text.size(), MissingReferenceError);

  EXPECT_EQ(o->Name(), "Bar");
  EXPECT_EQ(o->Tag(), "Bars");
  EXPECT_EQ(o->Layer(), 5);
  EXPECT_TRUE(o->LocalPosition() == Vec3(1, 2, 3));
  EXPECT_TRUE(o->LocalScale() == Vec3::One());
  EXPECT_EQ(o->Parent(), nullptr);
  EXPECT_FALSE(o->IsTemplate());
  EXPECT_FALSE(o->IsDestroyPending());
  EXPECT_FALSE(o->SurvivesLoads());
  EXPECT_TRUE(o->IsBorn());
  EXPECT_TRUE(second->Enabled());
  EXPECT_EQ(second->text, rootPart->text);
  EXPECT_EQ(second->values, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(second->createdSeen, 1);
  ASSERT_EQ(o->ChildCount(), 1u);
  SceneObject* panel = o->Child(0);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_FALSE(panel->ActiveInHierarchy());
  SceneObject* line = o->Find("Panel/Line");
  ASSERT_NE(line, nullptr);
  Part* lineCopy = line->GetComponent<Part>();
  EXPECT_EQ(lineCopy->text, "default");
  // References inside the template point at the copy's own objects, outside ones stay.
  EXPECT_EQ(second->target.Get(), line);
  EXPECT_EQ(second->peer.Get(), lineCopy);
  EXPECT_EQ(lineCopy->target.Get(), outside);
  EXPECT_EQ(lineCopy->createdSeen, 0);  // under the inactive panel: not created yet
  EXPECT_EQ(o->Components().size(), 1u);
  EXPECT_EQ(runtime.FindAll<Part>(), (std::vector<Part*>{second}));
  EXPECT_EQ(tpl->Find("Panel/Line")->GetComponent<Part>(), linePart);  // the template is untouched
}

TEST_F(RecycledCopyTest, ARecycledCopyTakesTheTemplatesCurrentValues) {
  MakeTemplate();
  SceneObject* first = runtime.Instantiate(*rootPart)->Object();
  runtime.Destroy(first);
  Step();
  rootPart->text = "changed in the template";
  rootPart->Object()->SetLocalPosition({4, 5, 6});
  Part* second = runtime.Instantiate(*rootPart);
  EXPECT_EQ(second->Object(), first);
  EXPECT_EQ(second->text, "changed in the template");
  EXPECT_TRUE(second->Object()->LocalPosition() == Vec3(4, 5, 6));
}

TEST_F(RecycledCopyTest, TheLifecycleRunsAgainInTheSameOrder) {
  SceneObject* tpl = runtime.CreateTemplateObject("T");
  SceneObject* child = runtime.CreateObject("C", tpl);
  tpl->AddComponent<Recorder>()->label = "root";
  child->AddComponent<Recorder>()->label = "child";
  auto lifetime = [&] {
    Journal().clear();
    SceneObject* copy = runtime.Instantiate(*tpl);
    Journal().push_back("made");
    Step();
    copy->Find("C")->SetActive(false);
    copy->Find("C")->SetActive(true);
    runtime.Destroy(copy);
    Step();
    return std::make_pair(copy, Journal());
  };
  auto [firstCopy, first] = lifetime();
  auto [secondCopy, second] = lifetime();
  EXPECT_EQ(secondCopy, firstCopy);
  const std::vector<std::string> expected = {"root.HandleCreate", "child.HandleCreate", "root.HandleEnable", "child.HandleEnable",
                                             "made", "root.HandleStart", "child.HandleStart", "child.HandleDisable",
                                             "child.HandleEnable", "root.HandleDisable", "child.HandleDisable", "root.HandleDestroy",
                                             "child.HandleDestroy"};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
}

TEST_F(RecycledCopyTest, ACopyUnderAnotherParentTakesThatParentsPlaceAndActivity) {
  MakeTemplate();
  SceneObject* a = runtime.CreateObject("A");
  SceneObject* b = runtime.CreateObject("B");
  b->SetPosition({10, 0, 0});
  SceneObject* first = runtime.Instantiate(*rootPart, a)->Object();
  runtime.Destroy(first);
  Step();
  EXPECT_EQ(a->ChildCount(), 0u);
  b->SetActive(false);
  Part* second = runtime.Instantiate(*rootPart, b);
  EXPECT_EQ(second->Object(), first);
  EXPECT_EQ(second->Object()->Parent(), b);
  EXPECT_EQ(a->ChildCount(), 0u);
  ASSERT_EQ(b->ChildCount(), 1u);
  EXPECT_TRUE(second->Object()->Position() == Vec3(11, 2, 3));
  EXPECT_FALSE(second->Object()->ActiveInHierarchy());
  EXPECT_EQ(second->createdSeen, 0);  // under a switched-off parent: created when it comes on
  b->SetActive(true);
  EXPECT_EQ(second->createdSeen, 1);
}

TEST_F(RecycledCopyTest, ACopyWhoseShapeDiffersFromTheTemplateIsNotReused) {
  MakeTemplate();
  // A child made at run time under the copy dies with it: the next copy has the template's shape.
  SceneObject* first = runtime.Instantiate(*rootPart)->Object();
  runtime.CreateObject("Extra", first)->AddComponent<Other>();
  runtime.Destroy(first);
  Step();
  SceneObject* second = runtime.Instantiate(*rootPart)->Object();
  EXPECT_EQ(second->ChildCount(), 1u);
  EXPECT_EQ(second->Find("Extra"), nullptr);
  runtime.Destroy(second);
  Step();
  // A template given another component since its last copy died.
  rootPart->Object()->AddComponent<Other>()->n = 7;
  SceneObject* third = runtime.Instantiate(*rootPart)->Object();
  ASSERT_EQ(third->Components().size(), 2u);
  ASSERT_NE(third->GetComponent<Other>(), nullptr);
  EXPECT_EQ(third->GetComponent<Other>()->n, 7);
  EXPECT_EQ(third->GetComponent<Part>()->target.Get(), third->Find("Panel/Line"));
}

TEST_F(RecycledCopyTest, NestedTemplatesAndCopiesMadeInsideACopy) {
  // An inner template copied into the outer one (part of it), and an inner copy the outer copy
  // makes for itself at run time, both reused independently.
  SceneObject* inner = runtime.CreateTemplateObject("Inner");
  Part* innerPart = inner->AddComponent<Part>();
  SceneObject* innerChild = runtime.CreateObject("Leaf", inner);
  innerPart->target = innerChild;
  SceneObject* outer = runtime.CreateTemplateObject("Outer");
  Part* outerPart = outer->AddComponent<Part>();
  Part* nested = runtime.Instantiate(*innerPart, outer);
  outerPart->peer = nested;
  EXPECT_TRUE(nested->Object()->IsTemplate());

  auto check = [&](Part* o) {
    ASSERT_NE(o->peer.Get(), nullptr);
    EXPECT_EQ(o->peer->Object()->Parent(), o->Object());
    EXPECT_EQ(o->peer->target.Get(), o->Object()->Find("Inner/Leaf"));
  };
  Part* firstOuter = runtime.Instantiate(*outerPart);
  Part* firstInner = runtime.Instantiate(*innerPart);
  check(firstOuter);
  runtime.Destroy(firstOuter->Object());
  runtime.Destroy(firstInner->Object());
  Step();
  Part* secondInner = runtime.Instantiate(*innerPart);
  Part* secondOuter = runtime.Instantiate(*outerPart);
  EXPECT_EQ(secondInner->Object(), firstInner->Object());  // each from its own template's copies
  EXPECT_EQ(secondOuter->Object(), firstOuter->Object());
  check(secondOuter);
  EXPECT_EQ(secondInner->target.Get(), secondInner->Object()->Find("Leaf"));
  EXPECT_EQ(runtime.FindAll<Part>().size(), 3u);
}

TEST_F(RecycledCopyTest, ACopyThatLostPartsBeforeItWentIsNotReused) {
  MakeTemplate();
  // The child goes a frame before the rest: what is left is no longer the template's shape.
  SceneObject* first = runtime.Instantiate(*rootPart)->Object();
  runtime.Destroy(first->Find("Panel"));
  Step();
  runtime.Destroy(first);
  Step();
  Part* second = runtime.Instantiate(*rootPart);
  ASSERT_NE(second->Object()->Find("Panel/Line"), nullptr);
  EXPECT_EQ(second->target.Get(), second->Object()->Find("Panel/Line"));
}

// The sanitizer build poisons a parked copy: a plain pointer kept past Destroy and then used is
// reported, where it would otherwise read a stripped object or a component's remains.
TEST_F(RecycledCopyTest, APointerUsedAfterDestroyIsCaughtInTheSanitizerBuild) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "parked copies are poisoned in the sanitizer build (CAROM_SANITIZE) only";
#else
  MakeTemplate();
  Part* first = runtime.Instantiate(*rootPart);
  SceneObject* firstObject = first->Object();
  runtime.Destroy(firstObject);
  Step();
  EXPECT_DEATH({ [[maybe_unused]] volatile size_t n = first->text.size(); }, "use-after-poison");
  EXPECT_DEATH({ [[maybe_unused]] volatile bool b = firstObject->IsBorn(); }, "use-after-poison");
  // The next copy takes the same storage, usable again.
  Part* second = runtime.Instantiate(*rootPart);
  ASSERT_EQ(static_cast<Component*>(second), static_cast<Component*>(first));
  EXPECT_EQ(second->text, rootPart->text);
  EXPECT_EQ(second->Object()->Find("Panel/Line")->GetComponent<Part>()->text, "default");
#endif
}
