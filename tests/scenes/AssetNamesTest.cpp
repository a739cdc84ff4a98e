/*
 * Checks that a name written in a data file cannot lead out of the folder its kind of asset
 * belongs to. The first test puts names straight to `AssetName::Problem`, which answers with an
 * empty text for a good name and a reason for a bad one. The others send such names through scene
 * and build files and expect the reason to arrive in a `DataError` that also tells the file,
 * position and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/AssetName.h"
#include "core/data/DataError.h"
#include "scenes/AssetsFixture.h"
#include "scenes/TestComponents.h"

// Names that data gives to other files stay inside their folder of the assets directory.
TEST(AssetName, RelativeNamesInsideTheFolderPassAndEveryWayOutIsRefused) {
  // `..x`, `x..` and `a.b` show that only a whole segment of dots is refused, not dots within a
  // name.
  for (const char* inside : {"Enemy", "enemies/Big", "a/b/c", "..x", "x..", "a.b/c"})
    EXPECT_EQ(AssetName::Problem(inside), "") << inside;
  // Climbing is judged over the whole name: `enemies/../../x` goes down one folder and up two,
  // ending one above the start.
  struct Case {
    // A `std::string`, because the last name has a NUL in its middle; it is built with length 3,
    // where a C string would end after `a`.
    std::string name;
    const char* problem;
  } outside[] = {
      {"../secret", "climbs out"},   {"enemies/../../x", "climbs out"}, {"..", "climbs out"},
      {"/etc/passwd", "absolute"},   {"..\\x", "backslash"},            {"a\\b", "backslash"},
      {"", "empty"},                 {"a//b", "empty"},                 {"./a", "\".\""},
      {"a/", "empty"},               {std::string("a\0b", 3), "NUL"},
  };
  for (const Case& c : outside)
    EXPECT_NE(AssetName::Problem(c.name).find(c.problem), std::string::npos) << c.name << ": " << AssetName::Problem(c.name);
}

namespace {
class AssetNames : public AssetsFixture {
 protected:
  // Gives the message of the refused load, or an empty text if the scene loaded. Index 0 must
  // already be `s` in scenes/build.json, which the test writes first; each call overwrites the
  // same scene file.
  std::string LoadError(const std::string& scene) {
    Write("scenes/s.json", scene);
    library.InstallScenes();
    try {
      runtime.LoadSceneNow(0);
    } catch (const DataError& e) {
      return e.what();
    }
    return "";
  }
};
}  // namespace

TEST_F(AssetNames, SceneFilesNamingFilesOutsideTheirFolderAreRefusedNamingFileAndField) {
  Write("scenes/build.json", R"({"scenes": ["s"]})");
  // A file that a climbing name would reach, so a refusal is not a missing file.
  Write("secret.json", R"({"name": "Secret", "type": "EnemyTable"})");
  // Lands as secret.png beside the pictures folder, just where `../secret` would lead from inside
  // it.
  Write("pictures/../secret.png", "");
  // Positions are line and column, both from 1, and the indentation inside the raw strings counts.
  // In the first case 11 spaces and `"children": [{"template": ` fill 37 columns, so the name is
  // reported at 2:38. Re-indenting these texts means correcting the numbers.
  struct Case {
    const char* scene;
    std::string expected;
  } cases[] = {
      {R"({"objects": [{"name": "A",
           "children": [{"template": "../secret"}]}]})",
       "/scenes/s.json:2:38: template \"../secret\" cannot be used: " + _dir.string() +
           "/templates: template name \"../secret\" is refused: it climbs out of its folder"},
      {R"({"objects": [{"template": "/etc/passwd"}]})", "template name \"/etc/passwd\" is refused: it is an absolute path"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Launcher",
           "_table": "..\\secret"}]}]})",
       "/scenes/s.json:2:22: object \"A\", component \"Launcher\", field \"_table\": table asset \"..\\secret\" cannot be used: " +
           _dir.string() + "/tables: table asset name \"..\\secret\" is refused: it holds a backslash"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Image",
           "Sprite": "../secret"}]}]})",
       "/scenes/s.json:2:22: object \"A\", component \"Image\", field \"Sprite\": Picture name \"../secret\" is refused: it climbs out"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FlowSounds",
           "_win": "../../secret"}]}]})",
       "/scenes/s.json:2: object \"A\", component \"FlowSounds\", field \"_win\": Sound name \"../../secret\" is refused: it climbs out"},
      {R"({"objects": [{"name": "A", "components": [{"type": "FlowSounds", "_menuMusic": "/tmp/x"}]}]})",
       "field \"_menuMusic\": Music track name \"/tmp/x\" is refused: it is an absolute path"},
  };
  for (const Case& c : cases) {
    const std::string error = LoadError(c.scene);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST_F(AssetNames, ABuildFileListingASceneOutsideTheScenesFolderIsRefusedAtItsLine) {
  Write("scenes/build.json", "{\"scenes\": [\"s\",\n  \"../../home/user/level\"]}");
  try {
    // No scene is loaded here: reading the build file is enough to refuse the name.
    library.Build();
    ADD_FAILURE() << "the build was taken";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("/scenes/build.json:2:3: \"scenes\": the scene name \"../../home/user/level\" is refused: "
                                         "it climbs out of its folder"),
              std::string::npos)
        << e.what();
  }
}
