// A scene file read and checked into staged objects, as a scene load does before anything of it
// comes alive, then dropped.
#include "FuzzSupport.h"
#include "core/data/Json.h"
#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"
#include "scenes/FileBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Runtime runtime;
  AssetLibrary library(runtime, Fuzz::MirrorAssets());
  Fuzz::ExpectOnlyDataErrors([&] {
    library.StageScene(Json::Parse(Fuzz::Text(data, size), "fuzz.json"), "fuzz.json")->Discard();
  });
  return 0;
}
