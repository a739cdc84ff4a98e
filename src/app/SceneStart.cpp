#include "app/SceneStart.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "flow/LevelManager.h"
#include "scenes/AssetLibrary.h"

std::unique_ptr<AssetLibrary> StartScenes(Runtime& runtime, const Options& options) {
  std::string dir = options.assetsDir;
  if (dir.empty()) dir = std::getenv("CAROM_ASSETS") ? std::getenv("CAROM_ASSETS") : "assets";
  auto library = std::make_unique<AssetLibrary>(runtime, dir);
  library->InstallScenes();
  runtime.LoadSceneNow(0);
  Log::Write("Scene 0 loaded: " + library->Build().scenes.at(0));
  if (!options.level) return library;

  // With a level progression, --level N is its test launch: it picks the scene for level N at
  // its first frame (past the last scene too) and never touches the saved level.
  if (LevelManager* levels = LevelManager::Instance) {
    levels->SetLoadSpecificLevel(*options.level);
    Log::Write("Test launch from level " + std::to_string(*options.level));
    return library;
  }
  // A start-up scene without one: the level's scene loads directly.
  const int index = *options.level;
  const int last = runtime.SceneCount() - 1;
  if (index > last)
    throw std::invalid_argument("option --level: no scene for level " + std::to_string(index) + " (levels 1 to " +
                                std::to_string(last) + " have scenes in " + dir + "/scenes/build.json)");
  runtime.LoadSceneNow(index);
  Log::Write("Scene " + std::to_string(index) + " loaded: " + library->Build().scenes.at(index));
  return library;
}
