#include "app/SceneStart.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "scenes/AssetLibrary.h"

std::unique_ptr<AssetLibrary> StartScenes(Runtime& runtime, const Options& options) {
  std::string dir = options.assetsDir;
  if (dir.empty()) dir = std::getenv("CAROM_ASSETS") ? std::getenv("CAROM_ASSETS") : "assets";
  auto library = std::make_unique<AssetLibrary>(runtime, dir);
  library->InstallScenes();
  int index = 0;
  if (options.level) {
    index = *options.level;
    const int last = runtime.SceneCount() - 1;
    if (index > last)
      throw std::invalid_argument("option --level: no scene for level " + std::to_string(index) + " (levels 1 to " +
                                  std::to_string(last) + " have scenes in " + dir + "/scenes/build.json)");
  }
  runtime.LoadSceneNow(index);
  Log::Write("Scene " + std::to_string(index) + " loaded: " + library->Build().scenes.at(index));
  return library;
}
