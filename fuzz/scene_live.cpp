// A scene file brought to life among the shipped build and run for two frames.
#include "FuzzSupport.h"
#include "core/data/Json.h"
#include "core/scene/Runtime.h"
#include "core/services/Random.h"
#include "scenes/AssetLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::CleanDataDir();
  Random::InitState(5);
  Runtime runtime;
  AssetLibrary library(runtime, Fuzz::MirrorAssets());
  library.InstallScenes();
  Fuzz::ExpectOnlyDataErrors([&] {
    library.BuildScene(Json::Parse(Fuzz::Text(data, size), "fuzz.json"), "fuzz.json");
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
  });
  return 0;
}
