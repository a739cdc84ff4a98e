/*
 * Checks the rule that a reference a component cannot work without must be set by the time its
 * scene is loaded. Each case loads one scene, with two templates at hand, and either expects
 * success or gives the parts of the error. The cases differ in who sets the anchor: the scene, the
 * template, the file placing the template, or no one.
 */
#include <gtest/gtest.h>

#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"

namespace {

struct RequiredCase {
  const char* label;
  const char* scene;
  // Holds parts only for scenes that must fail; the list being empty is what selects the success
  // branch of the test.
  std::vector<std::string> expected;  // parts of the message, in order; none: the scene loads
};

class RequiredReferences : public AssetsFixture, public ::testing::WithParamInterface<RequiredCase> {};

// Tethered leaves its anchor to the file that places it; Anchored is complete.
TEST_P(RequiredReferences, AnUnsetOneStopsTheLoadNamingFileObjectComponentAndField) {
  Write("scenes/build.json", R"({"scenes": ["s"]})");
  Write("templates/Tethered.json", R"({"name": "Tethered", "components": [{"type": "Dart"},
    {"type": "Tether"}], "children": [{"name": "Post"}]})");
  Write("templates/Anchored.json", R"({"name": "Anchored", "components": [{"type": "Dart"},
    {"type": "Tether", "_anchor": "Anchored/Post"}], "children": [{"name": "Post"}]})");
  // Written last, but the order does not matter: the files are read only once the library is asked
  // for them below.
  Write("scenes/s.json", GetParam().scene);
  library.InstallScenes();
  std::string message;
  try {
    runtime.LoadSceneNow(0);
  } catch (const DataError& e) {
    message = e.what();
  }
  if (GetParam().expected.empty()) {
    // Comparing with an empty text, and not just testing for one, prints the unexpected error when
    // a valid scene is refused.
    EXPECT_EQ(message, "");
    EXPECT_FALSE(runtime.Roots().empty());
    return;
  }
  ASSERT_FALSE(message.empty()) << "the load did not fail";
  // Searching on from the end of the last match makes the order count: the scene's position must
  // come before the object and field it explains.
  size_t at = 0;
  for (const std::string& part : GetParam().expected) {
    size_t found = message.find(part, at);
    EXPECT_NE(found, std::string::npos) << "missing \"" << part << "\" in: " << message;
    if (found != std::string::npos) at = found + part.size();
  }
  EXPECT_TRUE(runtime.Roots().empty());
}

// Only "_anchor" is required. SetInTheScene leaves "_spare" out and still loads, and LeftOut sets
// just "_spare" and is refused.
const std::string kUnset = "field \"_anchor\": not set, and the component cannot work without it";

// An explicit null counts as unset. A template may leave the anchor open if the placing file fills
// it in, so the check has to wait until both are merged; if neither does, the error points at the
// placing scene. A template referred to by "_shell" has no placing file to complete it, so its
// error names the scene's field first and then the template's own file.
INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredReferences,
    ::testing::Values(
        RequiredCase{"SetInTheScene", R"({"objects": [{"name": "A", "components": [{"type": "Tether", "_anchor": "A"}]}]})", {}},
        RequiredCase{"LeftOut", R"({"objects": [{"name": "A", "children": [
              {"name": "B", "components": [{"type": "Tether", "_spare": "A"}]}]}]})",
                     {"/scenes/s.json:2:", "object \"A/B\", component \"Tether\", " + kUnset}},
        RequiredCase{"SetToNull", R"({"objects": [{"name": "A", "components": [{"type": "Tether", "_anchor": null}]}]})",
                     {"/scenes/s.json:1:", "object \"A\", component \"Tether\", " + kUnset}},
        RequiredCase{"SetByThePlacingFile", R"({"objects": [{"template": "Tethered", "name": "T",
              "components": [{"type": "Dart"}, {"type": "Tether", "_anchor": "T/Post"}]}]})", {}},
        RequiredCase{"LeftByTheTemplateAndThePlacingFile", R"({"objects": [{"name": "Level", "children": [
              {"template": "Tethered", "name": "T"}]}]})",
                     {"/scenes/s.json:2:", "object \"Level/T\", component \"Tether\", " + kUnset}},
        RequiredCase{"CompleteTemplateCopiedAsItIs", R"({"objects": [{"name": "L", "components": [
              {"type": "Launcher", "_shell": {"template": "Anchored"}}]}]})", {}},
        RequiredCase{"IncompleteTemplateCopiedAsItIs", R"({"objects": [{"name": "L", "components": [
              {"type": "Launcher", "_shell": {"template": "Tethered"}}]}]})",
                     {"/scenes/s.json:2:", "field \"_shell\": template \"Tethered\" cannot be used: ",
                      "/templates/Tethered.json:2:", "object \"Tethered\", component \"Tether\", " + kUnset}}),
    [](const ::testing::TestParamInfo<RequiredCase>& p) { return std::string(p.param.label); });

}  // namespace
