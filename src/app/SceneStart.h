#pragma once
#include <memory>

#include "app/Options.h"

class AssetLibrary;
class Runtime;

// Hands the runtime the build's scenes from the assets directory (--assets, else $CAROM_ASSETS,
// else "assets") and loads the start-up scene at index 0. With --level N its level progression
// starts a test launch from level N; a start-up scene without one makes way for the level scene
// at build index N at once. Throws std::invalid_argument for a level without a scene (that case
// only) and DataError for a faulty file; the library must outlive the runtime's use of the scenes.
std::unique_ptr<AssetLibrary> StartScenes(Runtime& runtime, const Options& options);
