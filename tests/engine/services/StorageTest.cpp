/*
 * Exercises the file layer under saves, logs and records: whole and atomic writes, bounded reads
 * and appends, the directory lock, and moving damaged files aside. Each test works in its own
 * temporary directory, builds paths with PathOf and often checks the disk through std::filesystem,
 * so that Storage is not its own witness. The lock test forks, because only a second process can
 * show that the directory is held. Data directory, lock, log and clock source are static and are
 * put back after use.
 */
#include "core/services/Storage.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/services/Clock.h"
#include "core/services/Log.h"

namespace fs = std::filesystem;

namespace {
class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart.
    dir = fs::temp_directory_path() / ("carom-storage-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left. The directory is not created
    // here, since making it is Storage's task.
    fs::remove_all(dir);
    Storage::SetDataDirectory(dir.string());
  }
  void TearDown() override {
    // Released before the directory goes, so no lock is carried into the next test.
    Storage::UnlockDataDirectory();
    Storage::SetDataDirectory("");
    fs::remove_all(dir);
  }
  // Files in the directory that are a save's temporary.
  int Temporaries() const {
    // Looks for ".tmp" anywhere in the name, since a temporary has more text after it, as in
    // Stats.json.tmp.12345. Directories count too, subfolders are not searched.
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().find(".tmp") != std::string::npos) ++n;
    return n;
  }
  fs::path dir;
};

TEST_F(StorageTest, DataDirectoryComesFromOverrideThenEnvironmentAndIsCreated) {
  EXPECT_EQ(Storage::DataDirectory(), dir.string());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(Storage::PathOf("LevelData.json"), dir.string() + "/LevelData.json");

  const fs::path fromEnv = dir / "env/";
  // The override wins over the environment, so it has to be cleared before the variable can have
  // an effect.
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
  EXPECT_EQ(fs::file_size(path), 2u) << "a write replaces the whole file";
  Storage::WriteText(path, "\xEF\xBB\xBF{\"Money\":1}");
  EXPECT_EQ(Storage::ReadText(path), "{\"Money\":1}") << "a byte-order mark is dropped on reading";
  EXPECT_FALSE(Storage::Exists(dir.string())) << "a directory is not a file";
}

TEST_F(StorageTest, FailuresNameTheFile) {
  const std::string missing = Storage::PathOf("Stats.json");
  try {
    Storage::ReadText(missing);
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_EQ(e.Path(), missing);
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
  }
  // A missing parent directory is an error; writing does not create it.
  EXPECT_THROW(Storage::WriteText((dir / "no/such/dir/x.json").string(), "x"), StorageError);
}

TEST_F(StorageTest, AtomicWriteLeavesOldOrNewContent) {
  const std::string path = Storage::PathOf("LevelData.json");
  Storage::WriteTextAtomic(path, "{\"LevelNumber\":4}");
  Storage::WriteTextAtomic(path, "{\"LevelNumber\":5}");
  EXPECT_EQ(Storage::ReadText(path), "{\"LevelNumber\":5}");
  EXPECT_EQ(Temporaries(), 0);

  // A temporary of the old fixed name (another game's, or a directory in its way) is not ours.
  fs::create_directory(path + ".tmp");
  Storage::WriteTextAtomic(path, "{\"LevelNumber\":6}");
  EXPECT_EQ(Storage::ReadText(path), "{\"LevelNumber\":6}");
  // Removed because Temporaries would count this directory in the check below.
  fs::remove(path + ".tmp");

  // A directory in the file's place is named as one, stays, and leaves no temporary.
  const std::string blocked = Storage::PathOf("Blocked.json");
  // The subfolder makes the directory non-empty, so the test can also show that its content is
  // left alone.
  fs::create_directories(blocked + "/inside");
  try {
    Storage::WriteTextAtomic(blocked, "x");
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_EQ(e.Reason(), "is a directory, not a file");
  }
  EXPECT_TRUE(fs::is_directory(blocked + "/inside"));
  EXPECT_EQ(Temporaries(), 0);
}

TEST_F(StorageTest, ASaveThatIsASymbolicLinkIsWrittenThroughAndStaysALink) {
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directories(elsewhere);
  Storage::WriteText((elsewhere / "Level.json").string(), "{\"LevelNumber\":1}");
  const std::string path = Storage::PathOf("LevelData.json");
  fs::create_symlink("elsewhere/Level.json", path);  // relative to the link's own directory
  // Renaming a temporary onto the link's own path would replace the link with a plain file. The
  // link has to be resolved first and the file it points to replaced.
  Storage::WriteTextAtomic(path, "{\"LevelNumber\":2}");
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(Storage::ReadText((elsewhere / "Level.json").string()), "{\"LevelNumber\":2}");
  EXPECT_EQ(Storage::ReadText(path), "{\"LevelNumber\":2}");

  // A link to a link, and one whose target does not exist yet, are followed to the end too.
  const std::string chained = Storage::PathOf("MoneyData.json");
  // Leads through LevelData.json to elsewhere/Level.json, so two links have to be followed.
  fs::create_symlink(path, chained);
  Storage::WriteTextAtomic(chained, "{\"LevelNumber\":3}");
  EXPECT_EQ(Storage::ReadText((elsewhere / "Level.json").string()), "{\"LevelNumber\":3}");
  const std::string dangling = Storage::PathOf("SkinData.json");
  // The target is missing, so following the link must not depend on the file being there; the
  // write creates it.
  fs::create_symlink(elsewhere / "Skin.json", dangling);
  Storage::WriteTextAtomic(dangling, "{\"Skin\":1}");
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(Storage::ReadText((elsewhere / "Skin.json").string()), "{\"Skin\":1}");
}

TEST_F(StorageTest, ReadingRefusesAFileLargerThanItsBoundAndNamesADirectory) {
  const std::string path = Storage::PathOf("MoneyData.json");
  Storage::WriteText(path, std::string(100, ' '));
  // The bound is inclusive: 100 bytes pass with 100 and are refused with 99.
  EXPECT_EQ(Storage::ReadText(path, 100).size(), 100u);
  try {
    Storage::ReadText(path, 99);
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_EQ(e.Reason(), "is 100 bytes, more than the 99 a file of its kind can hold");
  }
  try {
    Storage::ReadText(dir.string());
    FAIL();
  } catch (const StorageError& e) {
    EXPECT_EQ(e.Reason(), "is a directory, not a file");
  }
}

TEST_F(StorageTest, AppendingStartsAFreshFileOnceTheOldOneIsFull) {
  const std::string path = Storage::PathOf("analytics.jsonl");
  Storage::AppendText(path, std::string(60, 'a'), 100);
  Storage::AppendText(path, std::string(60, 'b'), 100);  // 120 bytes: full from now on
  EXPECT_FALSE(fs::exists(path + ".1"));
  // The size is checked before appending. At 60 bytes the second text still went in, but at 120
  // the file is moved aside first and this one starts the new file.
  Storage::AppendText(path, "c", 100);
  EXPECT_EQ(Storage::ReadText(path + ".1"), std::string(60, 'a') + std::string(60, 'b'));
  EXPECT_EQ(Storage::ReadText(path), "c");
  Storage::AppendText(path, std::string(200, 'd'));  // no bound: appends whatever the size
  EXPECT_EQ(fs::file_size(path), 201u);
}

TEST_F(StorageTest, OneGameAtATimeHoldsTheDataDirectoryAndItsEndReleasesIt) {
  // Left by a game killed while saving.
  Storage::WriteText(Storage::PathOf("Stats.json.tmp.12345"), "{");
  Storage::WriteText(Storage::PathOf("notes.tmp.1"), "mine");
  // Taking the lock also clears leftover save temporaries: Stats.json.tmp.12345 goes, while
  // notes.tmp.1 stays although it contains ".tmp" as well.
  Storage::LockDataDirectory();
  EXPECT_NO_THROW(Storage::LockDataDirectory()) << "taking it again in the same process";
  EXPECT_FALSE(fs::exists(Storage::PathOf("Stats.json.tmp.12345")));
  EXPECT_TRUE(fs::exists(Storage::PathOf("notes.tmp.1"))) << "only save temporaries are removed";

  // Another process: refused, naming this one; once this one lets go (as its end or a crash
  // does), it gets the directory.
  auto otherProcessTakes = [] {
    // Checks made in the child would not reach this process's test result, so it reports through
    // its exit code.
    const pid_t child = ::fork();
    if (child == 0) {
      int code = 0;
      try {
        Storage::UnlockDataDirectory();  // the inherited copy of the parent's is not the child's own
        Storage::LockDataDirectory();
      } catch (const DataDirectoryInUse& e) {
        // The child's parent is this test process, which holds the lock, so its id has to appear
        // in the message.
        const std::string process = "(process " + std::to_string(::getppid()) + ")";
        code = std::string(e.what()).find(process) != std::string::npos ? 1 : 2;
      } catch (...) {
        code = 3;
      }
      // Ends the child without running exit handlers or destructors, so it cannot go on into the
      // rest of the test or TearDown and delete the shared directory.
      std::_Exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 stands for a child that did not exit normally, such as one killed by a signal, and
    // matches none of its codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(otherProcessTakes(), 1) << "1: refused naming this process; 0: taken; 2: refused without it";
  Storage::UnlockDataDirectory();
  // The parent has let go, so a new child gets the directory and returns 0.
  EXPECT_EQ(otherProcessTakes(), 0);
}

TEST_F(StorageTest, MoveAsideKeepsTheDamagedFileAndEveryEarlierOne) {
  const std::string path = Storage::PathOf("SkinData.json");
  Storage::WriteText(path, "{broken");
  EXPECT_EQ(Storage::MoveAside(path), path + ".bad");
  EXPECT_FALSE(Storage::Exists(path));
  EXPECT_EQ(Storage::ReadText(path + ".bad"), "{broken");

  Storage::WriteText(path, "{broken again");
  // The first damaged file keeps its ".bad" name, and the next one takes the number 2 instead of
  // overwriting it.
  EXPECT_EQ(Storage::MoveAside(path), path + ".bad.2");
  EXPECT_EQ(Storage::ReadText(path + ".bad"), "{broken");
  EXPECT_EQ(Storage::ReadText(path + ".bad.2"), "{broken again");
  EXPECT_THROW(Storage::MoveAside(path), StorageError);  // nothing left to move
}

TEST_F(StorageTest, LogFileLandsInTheDataDirectory) {
  Log::SetConsole(false);
  Log::OpenDefaultFile();
  Log::Write("game win");
  // Closes the log before its content is compared.
  Log::OpenFile("");
  Log::SetConsole(true);
  EXPECT_EQ(Log::DefaultFilePath(), dir.string() + "/carom-keep.log");
  EXPECT_EQ(Storage::ReadText(Log::DefaultFilePath()), "game win\n");
}

TEST(Clock, WholeSecondsTruncateTowardZeroAndTheSourceCanBeReplaced) {
  double now = 1000.0;
  // Captures by reference, so adding to now moves the clock forward.
  Clock::SetSource([&] { return now; });
  const Clock::DateTime start = Clock::Now();
  now += 42.7;
  EXPECT_EQ(Clock::WholeSecondsBetween(start, Clock::Now()), 42);
  // -42.7 becomes -42; rounding down would give -43.
  EXPECT_EQ(Clock::WholeSecondsBetween(Clock::Now(), start), -42);
  // The source refers to a local variable, so it must be gone before the test returns.
  Clock::SetSource(nullptr);
  const Clock::DateTime real = Clock::Now();
  EXPECT_GT(real.Year, 2020);
  EXPECT_GE(real.Month, 1);
  EXPECT_LE(real.Month, 12);
}
}  // namespace
