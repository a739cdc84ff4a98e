/*
 * Runs one faulty scene per case through the loader and checks the wording of the error. Each case
 * supplies the scene text and the message parts a designer must be shown: file and position,
 * object path, component, field and often a suggestion for a misspelt name. The test body writes
 * the same supporting files for each case, tries the load, and then verifies that nothing of the
 * scene was left behind.
 */
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"

namespace {

struct ErrorCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* label;
  const char* scene;
  // Parts, and not the whole message, so the directory, the number formatting and the list of
  // known fields may vary between them.
  std::vector<std::string> expected;  // parts of the message, in order
};

class LoadErrors : public AssetsFixture, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(LoadErrors, FailBeforeTheSceneRunsWithAMessageNamingFileObjectAndField) {
  Write("scenes/build.json", R"({"scenes": ["s"], "layers": {"Walls": 8}})");
  // Some cases need a fault outside the scene: Broken has a wrong value of its own, and Loop
  // places itself as its child. The other cases do not refer to them, so these two files do not
  // disturb them.
  Write("templates/Broken.json", R"({"name": "Broken", "components": [{"type": "Dart", "_speed": "slow"}]})");
  Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "Loop"}]})");
  Write("tables/Enemies.json", R"({"type": "EnemyTable", "Hp": 3})");
  Write("scenes/s.json", GetParam().scene);
  // The count is static and shared by the cases, so it must be cleared before the load for the
  // check at the end to mean anything.
  Counter::Created = 0;
  library.InstallScenes();
  std::string message;
  try {
    runtime.LoadSceneNow(0);
  } catch (const DataError& e) {
    message = e.what();
  }
  // Stops here when the scene loaded, since the checks below would only repeat that failure for
  // each part.
  ASSERT_FALSE(message.empty()) << "the load did not fail";
  size_t at = 0;
  for (const std::string& part : GetParam().expected) {
    // Each search starts where the previous part ended, so the parts must appear in the given
    // order without overlapping. A missing part leaves the position alone, and the later parts are
    // still checked.
    size_t found = message.find(part, at);
    EXPECT_NE(found, std::string::npos) << "missing \"" << part << "\" in: " << message;
    if (found != std::string::npos) at = found + part.size();
  }
  // A failed load leaves no root objects and has created no Counter, even in a scene such as
  // WrongType where a valid Counter stands before the faulty Dart.
  EXPECT_TRUE(runtime.Roots().empty());
  EXPECT_EQ(Counter::Created, 0);
}

const std::string kFile = "/scenes/s.json:";

// Positions count the characters of the raw strings, indentation included. In NestedRecordValue
// the 1.5 stands at column 45 after 14 leading spaces, so reindenting that line breaks the case.
// In MalformedJson 2:16 is the brace after the trailing comma, and in BrokenTemplate 1:62 is where
// "slow" begins in the template file. FloatOutOfRange uses -1e39 because it fits a double but
// exceeds a float's limit of about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadErrors,
    ::testing::Values(
        ErrorCase{"WrongType", R"({"objects": [{"name": "Level", "children": [{"name": "Launcher", "children": [
              {"name": "Gun", "components": [{"type": "Counter"}, {"type": "Dart",
               "_speed": "fast"}]}]}]}]})",
                  {kFile + "3:", "object \"Level/Launcher/Gun\", component \"Dart\", field \"_speed\": expected a number, got \"fast\""}},
        ErrorCase{"FloatOutOfRange", R"({"objects": [{"name": "A", "components": [{"type": "Dart", "_speed": -1e39}]}]})",
                  {"object \"A\", component \"Dart\", field \"_speed\": the number ", " is out of range for a float"}},
        ErrorCase{"UnknownComponent", R"({"objects": [{"name": "A", "components": [{"type": "Dar"}]}]})",
                  {kFile + "1:", "object \"A\", component \"Dar\": unknown component type", "did you mean \"Dart\""}},
        ErrorCase{"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Dart", "_sped": 1}]}]})",
                  {"object \"A\", component \"Dart\": unknown field \"_sped\"", "did you mean \"_speed\""}},
        ErrorCase{"MissingReference", R"({"objects": [{"name": "A", "components": [{"type": "Launcher", "_muzzle": "A/Muzle"}]},
              {"name": "B"}]})",
                  {"field \"_muzzle\": no object \"A/Muzle\"", "\"A\" has no child \"Muzle\""}},
        ErrorCase{"MissingComponentOnTarget", R"({"objects": [{"name": "A", "components": [{"type": "Launcher", "_shell": "A"}]}]})",
                  {"field \"_shell\": object \"A\" has no Dart component"}},
        ErrorCase{"MissingTemplate", R"({"objects": [{"name": "A", "children": [{"template": "Nowhere"}]}]})",
                  {"template \"Nowhere\" cannot be used", "templates/Nowhere.json: cannot open the file"}},
        ErrorCase{"BrokenTemplate", R"({"objects": [{"template": "Broken"}]})",
                  {"templates/Broken.json:1:62: object \"Broken\", component \"Dart\", field \"_speed\": expected a number"}},
        ErrorCase{"TemplateContainingItself", R"({"objects": [{"template": "Loop"}]})", {"contains itself"}},
        ErrorCase{"MissingTableAsset", R"({"objects": [{"name": "A", "components": [{"type": "Launcher", "_table": "Enemys"}]}]})",
                  {"field \"_table\": table asset \"Enemys\" cannot be used", "tables/Enemys.json: cannot open"}},
        ErrorCase{"NestedRecordValue", R"({"objects": [{"name": "P", "components": [{"type": "Pools", "_pools": [
              {"Name": "a"}, {"StartCount": 1.5}]}]}]})",
                  {kFile + "2:45: ", "field \"_pools[1].StartCount\": expected a whole number, got 1.5"}},
        ErrorCase{"UnknownFieldInARecord", R"({"objects": [{"name": "P", "components": [{"type": "Pools", "_pools": [
              {"Name": "a", "StartCont": 2}]}]}]})",
                  {kFile + "2:", "field \"_pools[0]\": unknown field \"StartCont\"", "did you mean \"StartCount\"",
                   "its fields: "}},
        ErrorCase{"BadEnumName", R"({"objects": [{"name": "A", "components": [{"type": "Launcher", "_size": "Huge"}]}]})",
                  {"field \"_size\": expected one of \"Small\", \"Mid\", \"Big\"", "got \"Huge\""}},
        ErrorCase{"UnknownLayer", R"({"objects": [{"name": "A", "layer": "Wals"}]})",
                  {"object \"A\", field \"layer\": unknown layer \"Wals\"", "did you mean \"Walls\""}},
        ErrorCase{"ListenerOperationMissing", R"({"objects": [{"name": "A", "components": [{"type": "Counter"},
              {"type": "Launcher", "OnShellReturn": [{"target": "A", "component": "Counter", "operation": "Reset"}]}]}]})",
                  {"field \"OnShellReturn[0]\": Counter has no bindable operation \"Reset\""}},
        ErrorCase{"ListenerArgumentMismatch", R"({"objects": [{"name": "A", "components": [{"type": "Counter"},
              {"type": "Launcher", "OnAim": [{"target": "A", "component": "Counter", "operation": "Add"}]}]}]})",
                  {"field \"OnAim[0]\": operation \"Add\" does not fit this signal"}},
        ErrorCase{"MalformedJson", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", {kFile + "2:16: "}},
        ErrorCase{"DuplicateKey", "{\"objects\": [{\"name\": \"A\",\n \"name\": \"B\"}]}", {kFile + "2:2: the key \"name\" appears twice"}},
        ErrorCase{"UnknownObjectKey", R"({"objects": [{"name": "A", "postion": [0, 0, 0]}]})",
                  {"object \"A\": unknown key \"postion\"", "did you mean \"position\""}}),
    [](const ::testing::TestParamInfo<ErrorCase>& test) { return std::string(test.param.label); });

}  // namespace
