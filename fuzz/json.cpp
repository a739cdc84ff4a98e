// Asset JSON (every scene, template, table and build file goes through it): parsed into a tree,
// written back, and the written text parses to the same text again.
#include "FuzzSupport.h"
#include "core/data/Json.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::Initialise();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz::ExpectOnlyDataErrors([&] {
    DataValue tree = Json::Parse(Fuzz::Text(data, size), "fuzz.json");
    const std::string written = Json::Write(tree, -1);
    if (Json::Write(Json::Parse(written, "written.json"), -1) != written)
      Fuzz::Abort("written JSON does not read back to itself: " + written.substr(0, 200));
  });
  return 0;
}
