/*
 * Tests log rotation by size with a limit of 100 bytes, small enough for a few lines to reach. The
 * limit and the console switch are process-wide, so the fixture sets them again on the way out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/services/Log.h"
#include "support/TempDataDir.h"

namespace {
class LogRotationTest : public ::testing::Test {
 protected:
  LogRotationTest() {
    Log::SetConsole(false);
    Log::SetRotationSize(100);
  }
  ~LogRotationTest() override {
    Log::OpenFile("");
    Log::SetRotationSize(1024ull * 1024ull);
    Log::SetConsole(true);
  }
  std::string Read(const std::string& name) const { return data.Read(name); }
  TempDataDir data;
};
}  // namespace

TEST_F(LogRotationTest, AFullLogMovesToTheOnePreviousFileAndAFreshOneStarts) {
  const std::string path = data.File("carom-keep.log");
  Log::OpenFile(path);
  const std::string line(39, 'a');  // 40 bytes with its line break
  Log::Write(line);
  Log::Write(line);
  EXPECT_FALSE(data.Exists("carom-keep.log.1"));
  // Two lines make 80 bytes and stay. The size is checked after writing, so the line that crosses
  // 100 still lands in the old file.
  Log::Write(std::string(39, 'b'));  // 120 bytes: the file has reached the size
  EXPECT_EQ(Read("carom-keep.log.1"), line + "\n" + line + "\n" + std::string(39, 'b') + "\n");
  EXPECT_EQ(Read("carom-keep.log"), "");
  Log::Write("next");
  EXPECT_EQ(Read("carom-keep.log"), "next\n");

  // "next" and its line break take 5 bytes, so the third line brings 125 and rotates again,
  // replacing the earlier previous file.
  for (int i = 0; i < 3; ++i) Log::Write(std::string(39, 'c'));
  EXPECT_EQ(Read("carom-keep.log.1").rfind("next\n", 0), 0u) << "only the one previous file is kept";
  EXPECT_FALSE(data.Exists("carom-keep.log.2"));
}

TEST_F(LogRotationTest, ALogLeftFullByAnEarlierRunIsRotatedWhenOpened) {
  // 151 bytes are already past the limit, so opening rotates before the first write.
  data.Write("carom-keep.log", std::string(150, 'x') + "\n");
  Log::OpenFile(data.File("carom-keep.log"));
  Log::Write("new run");
  EXPECT_EQ(Read("carom-keep.log"), "new run\n");
  EXPECT_EQ(Read("carom-keep.log.1").size(), 151u);
}
