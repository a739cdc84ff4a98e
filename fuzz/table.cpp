// A table asset file, loaded by name as a component's table field would load it.
#include "FuzzSupport.h"
#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::WriteAsset("tables/Fuzz.json", data, size);
  Runtime runtime;
  AssetLibrary library(runtime, Fuzz::MirrorAssets());
  Fuzz::ExpectOnlyDataErrors([&] { library.Table("Fuzz"); });
  return 0;
}
