/*
 * Checks the limits that fields declare for their values, using a scene file rewritten for each
 * attempt. Values outside the range must stop the load with an error naming the place, the field
 * and the range, while the two edges must load. The same holds for the length of a list inside a
 * table that the scene refers to.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/DataError.h"
#include "core/navigation/NavMeshSurface.h"
#include "scenes/AssetsFixture.h"

// Fields with a declared range refuse values outside it when the file loads, naming the file,
// the field and the range; values of the wrong kind still get the field reader's own error.
namespace {
class FieldRanges : public AssetsFixture {
 protected:
  FieldRanges() { Write("scenes/build.json", R"({"scenes": ["s"], "layers": {"Walls": 8}})"); }
  // The load's error message; empty when the scene loaded.
  std::string Load(const std::string& scene) {
    // Overwrites the scene and installs the build list again, so one test can try many texts in
    // turn against the same runtime.
    Write("scenes/s.json", scene);
    library.InstallScenes();
    try {
      runtime.LoadSceneNow(0);
    } catch (const DataError& e) {
      return e.what();
    }
    return {};
  }
  // The argument is raw JSON text placed after the type: "CellSize": 0 gives a single object Nav
  // whose NavMeshSurface has that one field.
  static std::string Surface(const std::string& fields) {
    return R"({"objects": [{"name": "Nav", "components": [{"type": "NavMeshSurface", )" + fields + "}]}]}";
  }
};

TEST_F(FieldRanges, ANumberOutsideItsFieldsRangeIsALoadErrorAndItsEdgesAreAccepted) {
  struct Case {
    // The value as written in the JSON, and next to it the number as the message must print it.
    const char* value;
    const char* shown;
  } refused[] = {{"0", "0"}, {"-2", "-2"}, {"0.0001", "0.0001"}, {"100.5", "100.5"}};
  for (const Case& c : refused) {
    const std::string message = Load(Surface(std::string(R"("CellSize": )") + c.value));
    EXPECT_NE(message.find("/scenes/s.json:1:"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("object \"Nav\", component \"NavMeshSurface\", field \"CellSize\": the number ") +
                           c.shown + " is outside this field's range (0.05 to 100)"),
              std::string::npos)
        << message;
    // This holds because the refused values come first. Once an edge value below has loaded, its
    // scene stays in the runtime.
    EXPECT_TRUE(runtime.Roots().empty());
  }
  // Both ends belong to the range, so 0.05 and 100 load and reach the component unchanged.
  for (const char* edge : {"0.05", "100"}) {
    EXPECT_EQ(Load(Surface(std::string(R"("CellSize": )") + edge)), "") << edge;
    EXPECT_FLOAT_EQ(Get<NavMeshSurface>("Nav")->CellSize, std::stof(edge));
  }
  // A text is refused for its type before any range is considered, hence the different message.
  EXPECT_NE(Load(Surface(R"("CellSize": "fine")")).find("field \"CellSize\": expected a number, got \"fine\""),
            std::string::npos);
  EXPECT_NE(Load(Surface(R"("MaxSlope": 91)")).find("field \"MaxSlope\": the number 91 is outside this field's range (0 to 90)"),
            std::string::npos);
}

// The scene itself is valid. The fault lies in the table it refers to, so the message must point
// at the table's file and not at the scene's.
TEST_F(FieldRanges, AListFieldBoundsItsLengthSoAnEmptyLevelTableIsRefusedAtLoad) {
  Write("tables/Levels.json", R"({"type": "EnemySO", "LevelParrams": []})");
  const std::string message =
      Load(R"({"objects": [{"name": "Flow", "components": [{"type": "GameProcessManager", "_enemySO": "Levels"}]}]})");
  EXPECT_NE(message.find("tables/Levels.json:1:"), std::string::npos) << message;
  EXPECT_NE(message.find("field \"LevelParrams\": a list of 0 items; this field takes 1 to 100000 items"), std::string::npos)
      << message;
}
}  // namespace
