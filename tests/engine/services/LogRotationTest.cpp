/*
 * Checks how the log file is rotated by size: once a write brings it to the limit, it is moved to
 * a single ".1" file and an empty one takes its place. The size setting and the open file are
 * static, so they are reset after each test.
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
    // An empty path closes the file before the directory that holds it is removed.
    Log::OpenFile("");
    Log::SetRotationSize(_before);
    Log::SetConsole(true);
  }
  std::string Read(const std::string& name) const { return data.Read(name); }
  TempDataDir data;

 private:
  // Member initialisers run before the constructor body, so this holds the size from before it was
  // set to 100.
  const unsigned long long _before = Log::RotationSize();
};
}  // namespace

TEST_F(LogRotationTest, AFullLogMovesToTheOnePreviousFileAndAFreshOneStarts) {
  const std::string path = data.File("carom-keep.log");
  Log::OpenFile(path);
  const std::string line(39, 'a');  // 40 bytes with its line break
  Log::Write(line);
  Log::Write(line);
  EXPECT_FALSE(data.Exists("carom-keep.log.1"));
  Log::Write(std::string(39, 'b'));  // 120 bytes: the file has reached the size
  EXPECT_EQ(Read("carom-keep.log.1"), line + "\n" + line + "\n" + std::string(39, 'b') + "\n");
  EXPECT_EQ(Read("carom-keep.log"), "");
  Log::Write("next");
  EXPECT_EQ(Read("carom-keep.log"), "next\n");

  // The file holds 5 bytes and grows to 45, 85 and 125. The third write rotates it, and the
  // earlier ".1" is replaced.
  for (int i = 0; i < 3; ++i) Log::Write(std::string(39, 'c'));
  EXPECT_EQ(Read("carom-keep.log.1").rfind("next\n", 0), 0u) << "only the one previous file is kept";
  EXPECT_FALSE(data.Exists("carom-keep.log.2"));
}

TEST_F(LogRotationTest, ALogLeftFullByAnEarlierRunIsRotatedWhenOpened) {
  data.Write("carom-keep.log", std::string(150, 'x') + "\n");
  Log::OpenFile(data.File("carom-keep.log"));
  // The 151 bytes left over exceed the limit of 100, so they must be moved before this line is
  // written.
  Log::Write("new run");
  EXPECT_EQ(Read("carom-keep.log"), "new run\n");
  EXPECT_EQ(Read("carom-keep.log.1").size(), 151u);
}

TEST(LogRotationDefault, AFileIsKeptUnderOneMegabyteAndRotatedOnceItReachesOne) {
  TempDataDir data;
  Log::SetConsole(false);
  // Short of a million bytes at the start of the run: kept and appended to.
  data.Write("carom-keep.log", std::string(999'998, 'x') + "\n");
  Log::OpenFile(data.File("carom-keep.log"));
  EXPECT_FALSE(data.Exists("carom-keep.log.1"));
  // 999,999 bytes plus 8 make 1,000,007: over a million, yet below the limit of 1,048,576.
  Log::Write("started");
  EXPECT_FALSE(data.Exists("carom-keep.log.1"));
  // A line that brings it to 1024 x 1024 bytes: moved aside, and a fresh file started.
  Log::Write(std::string(1024 * 1024 - 999'999 - 8 - 1, 'y'));
  Log::OpenFile("");
  Log::SetConsole(true);
  EXPECT_TRUE(data.Exists("carom-keep.log.1"));
  EXPECT_EQ(data.Read("carom-keep.log.1").size(), 1024u * 1024u);
  EXPECT_EQ(data.Read("carom-keep.log"), "");
}
