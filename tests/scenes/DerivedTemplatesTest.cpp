/*
 * Exercises templates that start from another template through "base". The setup writes one base,
 * Runner, and each test writes derived files next to it and asks the library for them by name. A
 * derived template is a full copy of its base with the named fields replaced, and references
 * inside the base are redirected into the copy. The last test collects the errors of faulty
 * derivations and checks that they lead from the derived file to the cause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"
#include "support/InOrder.h"

namespace {

class DerivedTemplates : public AssetsFixture {
 protected:
  // "_trail" names the child and "_hits" the root itself. Both would still point at Runner if a
  // derivation copied the references without redirecting them.
  void SetUp() override {
    // A base whose fields point inside itself, with a child and two components.
    Write("templates/units/Runner.json", R"({"name": "Runner", "components": [
        {"type": "Dart", "_speed": 9, "_trail": "Runner/Trail", "_hits": "Runner"},
        {"type": "Counter", "_count": 2},
        {"type": "Launcher", "_label": "runner", "_bounces": 3}],
      "children": [{"name": "Trail", "position": [0, 0, -1]}]})");
  }

  // Returns the error's text, or an empty string when the template loads, so a derivation that
  // wrongly succeeds fails the check on its message.
  std::string LoadError(const std::string& name) {
    try {
      library.Template(name);
    } catch (const DataError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(DerivedTemplates, ABaseAloneMakesAnIdenticalKindNamedAfterItsFile) {
  Write("templates/units/Scout.json", R"({"base": "units/Runner"})");
  SceneObject& scout = library.Template("units/Scout");
  EXPECT_EQ(scout.Name(), "Scout");
  // A template is a pattern and not yet part of the running scene; only the object Instantiate
  // returns below is born.
  EXPECT_FALSE(scout.IsBorn());
  EXPECT_EQ(scout.GetComponent<Dart>()->Speed(), 9);
  EXPECT_EQ(scout.GetComponent<Counter>()->Count(), 2);
  EXPECT_EQ(scout.GetComponent<Launcher>()->Bounces(), 3);
  // References inside the base point into the derived copy, not at the base.
  EXPECT_EQ(scout.GetComponent<Dart>()->Trail(), scout.Find("Trail"));
  // The path "Runner" names an object, yet the field holds a component: the reference resolves to
  // the Counter on that object.
  EXPECT_EQ(scout.GetComponent<Dart>()->Hits(), scout.GetComponent<Counter>());
  EXPECT_EQ(library.Template("units/Runner").Name(), "Runner");

  // Instantiating copies once more, so the trail reference has to be redirected a second time,
  // into the live object.
  SceneObject* live = library.Instantiate("units/Scout");
  EXPECT_TRUE(live->IsBorn());
  EXPECT_EQ(live->GetComponent<Dart>()->Trail(), live->Find("Trail"));
}

// Components are matched by type and not by position: Launcher comes before Dart here and after it
// in the base. A type the object lacks is added, as the Counter on Trail is, and "overrides"
// reaches inner objects by their path while "children" adds new ones.
TEST_F(DerivedTemplates, OverridesOnlyTheFieldsItNamesOnAnyComponentAndInnerObject) {
  Write("templates/units/Armoured.json", R"({"base": "units/Runner",
    "components": [{"type": "Launcher", "_label": "armoured"}, {"type": "Dart", "_speed": 4}],
    "overrides": {"Trail": {"position": [0, 2, -3], "components": [{"type": "Counter", "_count": 7}],
                            "children": [{"name": "Plate"}]}},
    "children": [{"name": "Badge"}]})");
  // A derivation of a derivation takes both layers.
  Write("templates/units/Elite.json", R"({"base": "units/Armoured", "components": [{"type": "Counter", "_count": 5}]})");

  SceneObject& a = library.Template("units/Armoured");
  EXPECT_EQ(a.GetComponent<Dart>()->Speed(), 4);
  EXPECT_EQ(a.GetComponent<Dart>()->Trail(), a.Find("Trail"));  // untouched fields stay the base's
  EXPECT_EQ(a.GetComponent<Launcher>()->Label(), "armoured");
  EXPECT_EQ(a.GetComponent<Launcher>()->Bounces(), 3);
  // The derived file does not mention the root's Counter, so it keeps the base's 2. The 7 belongs
  // to the separate Counter added to Trail.
  EXPECT_EQ(a.GetComponent<Counter>()->Count(), 2);
  EXPECT_EQ(a.Find("Trail")->LocalPosition(), Vec3(0, 2, -3));
  ASSERT_NE(a.Find("Trail")->GetComponent<Counter>(), nullptr);
  EXPECT_EQ(a.Find("Trail")->GetComponent<Counter>()->Count(), 7);
  EXPECT_NE(a.Find("Trail/Plate"), nullptr);
  EXPECT_NE(a.Find("Badge"), nullptr);

  // Elite changes only the count, 2 to 5. Its speed of 4 and the Plate come from Armoured, the
  // layer between it and Runner.
  SceneObject& e = library.Template("units/Elite");
  EXPECT_EQ(e.Name(), "Elite");
  EXPECT_EQ(e.GetComponent<Counter>()->Count(), 5);
  EXPECT_EQ(e.GetComponent<Dart>()->Speed(), 4);
  EXPECT_NE(e.Find("Trail/Plate"), nullptr);
}

TEST_F(DerivedTemplates, FaultsNameTheFileTheBaseAndTheField) {
  // A and B each name the other as base, so loading either one must end in an error and not in
  // endless recursion.
  Write("templates/units/A.json", R"({"base": "units/B"})");
  Write("templates/units/B.json", R"({"base": "units/A"})");
  Write("templates/units/Self.json", R"({"base": "units/Self"})");
  Write("templates/units/Orphan.json", R"({"base": "units/Nobody"})");
  Write("templates/units/Typo.json", R"({"base": "units/Runner", "components": [{"type": "Dart", "_sped": 4}]})");
  Write("templates/units/Wrong.json", "{\"base\": \"units/Runner\",\n \"components\": [{\"type\": \"Dart\", \"_speed\": \"fast\"}]}");
  Write("templates/units/Group.json", R"({"objects": [{"name": "One"}]})");
  Write("templates/units/OfGroup.json", R"({"base": "units/Group"})");
  Write("templates/units/Number.json", R"({"base": 3})");
  const std::string dir = _dir.string() + "/templates/units/";

  // The message goes from the file asked for to the file where the fault was found, and the circle
  // is spelled out as a chain that ends on the name it began with.
  ExpectInOrder(LoadError("units/A"), {dir + "A.json", "base \"units/B\" cannot be used", dir + "B.json",
                                       "derivation runs in a circle: units/A -> units/B -> units/A"});
  ExpectInOrder(LoadError("units/Self"), {dir + "Self.json", "circle: units/Self -> units/Self"});
  ExpectInOrder(LoadError("units/Orphan"), {dir + "Orphan.json", "base \"units/Nobody\" cannot be used", "Nobody.json"});
  ExpectInOrder(LoadError("units/Typo"), {dir + "Typo.json", "component \"Dart\"", "unknown field \"_sped\"",
                                          "derived from base \"units/Runner\""});
  ExpectInOrder(LoadError("units/Wrong"), {dir + "Wrong.json:2:", "field \"_speed\"", "derived from base \"units/Runner\""});
  ExpectInOrder(LoadError("units/OfGroup"), {dir + "OfGroup.json", "base \"units/Group\" is a group template"});
  ExpectInOrder(LoadError("units/Number"), {dir + "Number.json", "\"base\" must name the template"});
  // A failed derivation leaves the base usable and can be loaded again once fixed.
  EXPECT_EQ(library.Template("units/Runner").GetComponent<Dart>()->Speed(), 9);
}

}  // namespace
