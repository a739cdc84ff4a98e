/*
 * Builds a one-object scene whose sound field names either a sound without a file or one with a
 * misspelt key, and checks the text of the error. The sounds come from a temporary directory that
 * Audio is pointed at for the length of a test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/audio/Audio.h"
#include "core/data/DataError.h"
#include "core/data/Json.h"
#include "scenes/AssetLibrary.h"
#include "support/RuntimeFixture.h"

namespace {
// Scenes name sounds by file; a sound that is missing or faulty stops the scene's load with the
// scene's object and field and the sound file's own fault.
class SoundFields : public RuntimeFixture {
 protected:
  SoundFields() {
    std::filesystem::create_directories(dir / "shell");
    std::ofstream(dir / "shell/Knock.json") << "{\"layers\": [\n  {\"wave\": \"sine\", \"atack\": 0.1}]}";
    Audio::SetDirectory(dir.string());
  }
  // Audio is pointed back at the real sounds before the temporary ones are deleted, so later tests
  // find theirs.
  ~SoundFields() override {
    Audio::SetDirectory(std::string(CAROM_SOURCE_DIR) + "/assets/sounds");
    std::filesystem::remove_all(dir);
  }
  // The scope lies inside the try block, so it is closed before the message is returned. A load
  // that succeeds gives "(no fault)", which fails the searches in the test.
  std::string LoadFault(const std::string& bounce) {
    const std::string scene = R"({"objects": [{"name": "Sounds", "components": [{"type": "ShotSounds", "_bounce": ")" + bounce + R"("}]}]})";
    try {
      Runtime::BuildScope scope(runtime);
      library.BuildScene(Json::Parse(scene, "level.json"), "level.json");
    } catch (const DataError& e) {
      return e.what();
    }
    return "(no fault)";
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("carom-sounds-" + std::to_string(std::rand()));
  AssetLibrary library{runtime, std::string(CAROM_SOURCE_DIR) + "/assets"};
};
}  // namespace

TEST_F(SoundFields, AMissingOrFaultySoundNamesTheSceneFieldAndTheSoundFile) {
  const std::string missing = LoadFault("shell/Knok");
  EXPECT_NE(missing.find("object \"Sounds\", component \"ShotSounds\", field \"_bounce\""), std::string::npos) << missing;
  EXPECT_NE(missing.find((dir / "shell/Knok.json").string() + ": cannot open the file"), std::string::npos) << missing;

  const std::string faulty = LoadFault("shell/Knock");
  EXPECT_NE(faulty.find("field \"_bounce\""), std::string::npos) << faulty;
  EXPECT_NE(faulty.find((dir / "shell/Knock.json").string() + ":2: field \"layers[0].atack\": unknown key"), std::string::npos) << faulty;
  // Neither failed load may leave its half-built "Sounds" object in the runtime.
  EXPECT_TRUE(runtime.Roots().empty());
}
