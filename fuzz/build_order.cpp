// The build file, scenes/build.json: the scene list and the layer names.
#include "FuzzSupport.h"
#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::WriteAsset("scenes/build.json", data, size);
  Runtime runtime;
  AssetLibrary library(runtime, Fuzz::MirrorAssets());
  Fuzz::ExpectOnlyDataErrors([&] { library.Build(); });
  return 0;
}
