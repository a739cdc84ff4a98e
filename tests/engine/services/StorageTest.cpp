/*
 * Exercises the file storage, the log file and the clock against the real file system. The storage
 * and log tests share a fixture that points Storage at a directory of their own under the system's
 * temporary directory, and paths are built from there with PathOf, so the checks can look at the
 * same files through std::filesystem. The data directory, the log's outputs and the clock's source
 * are process-wide settings, so a test that changes one puts it back before it ends.
 */
#include "core/services/Storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/services/Clock.h"
#include "core/services/Log.h"

namespace fs = std::filesystem;

namespace {
class StorageTest : public ::testing::Test {
 protected:
  // The process id and the test name together keep test programs running side by side, and tests
  // within one program, out of each other's files. Clearing the directory first matters because
  // process ids are reused and an aborted run leaves its files behind.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("carom-storage-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    Storage::SetDataDirectory(dir.string());
  }
  void TearDown() override {
    Storage::SetDataDirectory("");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(StorageTest, DataDirectoryComesFromOverrideThenEnvironmentAndIsCreated) {
  EXPECT_EQ(Storage::DataDirectory(), dir.string());
  // SetUp removed this directory and the test does not create it, so its presence shows that
  // Storage did.
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(Storage::PathOf("LevelData.json"), dir.string() + "/LevelData.json");

  const fs::path fromEnv = dir / "env/";
  Storage::SetDataDirectory("");
  ::setenv("CAROM_DATA_DIR", fromEnv.c_str(), 1);
  EXPECT_EQ(Storage::DataDirectory(), (dir / "env").string()) << "no trailing slash";
  ::unsetenv("CAROM_DATA_DIR");
}

TEST_F(StorageTest, TextIsWrittenAndReadWhole) {
  const std::string path = Storage::PathOf("MoneyData.json");
  EXPECT_FALSE(Storage::Exists(path));
  Storage::WriteText(path, "{\"Money\":120}");
  EXPECT_TRUE(Storage::Exists(path));
  EXPECT_EQ(Storage::ReadText(path), "{\"Money\":120}");
  Storage::WriteText(path, "{}");
  // The first text has 13 bytes and the second 2, so a write that did not truncate would leave 13.
  EXPECT_EQ(fs::file_size(path), 2u) << "a write replaces the whole file";
  Storage::WriteText(path, "\xEF\xBB\xBF{\"Money\":1}");
  EXPECT_EQ(Storage::ReadText(path), "{\"Money\":1}") << "a byte-order mark is dropped on reading";
  EXPECT_FALSE(Storage::Exists(dir.string())) << "a directory is not a file";
}

TEST_F(StorageTest, FailuresNameTheFile) {
  const std::string missing = Storage::PathOf("Stats.json");
  try {
    Storage::ReadText(missing);
    // FAIL returns from the test, so a read that does not throw is reported here.
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_EQ(e.Path(), missing);
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
  }
  // Missing parent directories are an error for a write; they are not made on the way.
  EXPECT_THROW(Storage::WriteText((dir / "no/such/dir/x.json").string(), "x"), StorageError);
}

TEST_F(StorageTest, AtomicWriteLeavesOldOrNewContent) {
  const std::string path = Storage::PathOf("LevelData.json");
  Storage::WriteTextAtomic(path, "{\"LevelNumber\":4}");
  Storage::WriteTextAtomic(path, "{\"LevelNumber\":5}");
  EXPECT_EQ(Storage::ReadText(path), "{\"LevelNumber\":5}");
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // The temporary cannot be made: the write fails and the old content stays.
  fs::create_directory(path + ".tmp");
  // The directory made above occupies the temporary's name, so the write fails before the target
  // is touched.
  EXPECT_THROW(Storage::WriteTextAtomic(path, "{\"LevelNumber\":6}"), StorageError);
  EXPECT_EQ(Storage::ReadText(path), "{\"LevelNumber\":5}");
  fs::remove(path + ".tmp");

  // The rename cannot replace the target: the old content (here a directory) stays, no temporary.
  const std::string blocked = Storage::PathOf("Blocked.json");
  // A file cannot be renamed over a directory, so this failure comes after the temporary was
  // written and also tests its removal.
  fs::create_directories(blocked + "/inside");
  EXPECT_THROW(Storage::WriteTextAtomic(blocked, "x"), StorageError);
  EXPECT_TRUE(fs::is_directory(blocked + "/inside"));
  EXPECT_FALSE(fs::exists(blocked + ".tmp"));
}

TEST_F(StorageTest, MoveAsideKeepsTheDamagedFileAndEveryEarlierOne) {
  const std::string path = Storage::PathOf("SkinData.json");
  Storage::WriteText(path, "{broken");
  EXPECT_EQ(Storage::MoveAside(path), path + ".bad");
  EXPECT_FALSE(Storage::Exists(path));
  EXPECT_EQ(Storage::ReadText(path + ".bad"), "{broken");

  Storage::WriteText(path, "{broken again");
  // With .bad already taken the next free name gets a number, starting at 2, and the first damaged
  // copy stays untouched.
  EXPECT_EQ(Storage::MoveAside(path), path + ".bad.2");
  EXPECT_EQ(Storage::ReadText(path + ".bad"), "{broken");
  EXPECT_EQ(Storage::ReadText(path + ".bad.2"), "{broken again");
  EXPECT_THROW(Storage::MoveAside(path), StorageError);  // nothing left to move
}

TEST_F(StorageTest, LogFileLandsInTheDataDirectory) {
  Log::SetConsole(false);
  Log::OpenDefaultFile();
  Log::Write("game win");
  Log::OpenFile("");
  Log::SetConsole(true);
  EXPECT_EQ(Log::DefaultFilePath(), dir.string() + "/carom-keep.log");
  EXPECT_EQ(Storage::ReadText(Log::DefaultFilePath()), "game win\n");
}

TEST(Clock, WholeSecondsTruncateTowardZeroAndTheSourceCanBeReplaced) {
  double now = 1000.0;
  // The lambda holds a reference to the local now, so changing the variable moves the clock, and
  // the source must be replaced before this test returns.
  Clock::SetSource([&] { return now; });
  const Clock::DateTime start = Clock::Now();
  now += 42.7;
  EXPECT_EQ(Clock::WholeSecondsBetween(start, Clock::Now()), 42);
  // Rounding down would turn -42.7 into -43; truncation gives -42, the mirror of the forward
  // result.
  EXPECT_EQ(Clock::WholeSecondsBetween(Clock::Now(), start), -42);
  Clock::SetSource(nullptr);
  const Clock::DateTime real = Clock::Now();
  EXPECT_GT(real.Year, 2020);
  EXPECT_GE(real.Month, 1);
  EXPECT_LE(real.Month, 12);
}
}  // namespace
