// A template file: built, then a live copy made and run for a frame.
#include "FuzzSupport.h"
#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  Fuzz::CleanDataDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::WriteAsset("templates/Fuzz.json", data, size);
  Runtime runtime;
  AssetLibrary library(runtime, Fuzz::MirrorAssets());
  Fuzz::ExpectOnlyDataErrors([&] {
    library.Instantiate("Fuzz");
    runtime.Frame(1.0f / 60.0f);
  });
  return 0;
}
