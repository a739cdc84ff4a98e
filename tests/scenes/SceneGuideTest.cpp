// The scene guide's sample errors are the loader's own messages for the faulty files beside the
// guide's example, so the guide cannot drift from what a designer sees.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/DataError.h"
#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"
#include "scenes/TestComponents.h"

namespace {
const std::string kSource = CAROM_SOURCE_DIR;

// The lines of the first code block after the guide's "When a file is wrong" heading.
std::vector<std::string> GuideSampleErrors() {
  std::ifstream in(kSource + "/docs/scene-files.md");
  std::vector<std::string> lines;
  std::string line;
  bool section = false, block = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) section = line == "## When a file is wrong";
    if (!section) continue;
    if (line.rfind("```", 0) == 0) {
      if (block) break;
      block = true;
    } else if (block) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(SceneGuide, ItsSampleErrorsAreTheLoadersMessagesForTheFaultyExamples) {
  Runtime runtime;
  AssetLibrary library(runtime, kSource + "/assets");
  std::vector<std::string> messages;
  for (const char* mistake : {"WrongValue", "UnknownType", "RecordField", "MissingObject", "TrailingComma", "MissingComma"}) {
    try {
      library.BuildScene(std::string("examples/mistakes/") + mistake);
      ADD_FAILURE() << mistake << " loaded without an error";
    } catch (const DataError& e) {
      std::string m = e.what();
      // As a run from the project's folder names the file.
      if (m.rfind(kSource + "/", 0) == 0) m.erase(0, kSource.size() + 1);
      messages.push_back(m);
    }
  }
  EXPECT_EQ(GuideSampleErrors(), messages);
}
}  // namespace
