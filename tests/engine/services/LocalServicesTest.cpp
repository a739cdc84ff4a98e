/*
 * Drives the local analytics and social clients through the real files they write in a fresh data
 * directory. ReportEvent only queues, and SendQueuedEvents appends the queue as one JSON line per
 * event; a social activation is written directly, but only after Init. The clients, the log and
 * the clock are static, so the fixture sets them up before each test and puts them back after it.
 * With wall clock and time zone fixed, whole lines can be compared, time stamp included.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/services/Analytics.h"
#include "core/services/Clock.h"
#include "core/services/Log.h"
#include "core/services/Social.h"
#include "core/services/Storage.h"
#include "support/TempDataDir.h"

namespace {
// The local analytics and social clients, writing into a fresh data directory, on a fixed wall
// clock in a fixed time zone.
class LocalServicesTest : public ::testing::Test {
 protected:
  LocalServicesTest() {
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    if (const char* tz = std::getenv("TZ")) _tz = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    Analytics::Reset();
    Social::Reset();
    Log::SetConsole(false);
    _sink = Log::AddSink([this](std::string_view l) { lines.emplace_back(l); });
    // 2027-01-02 04:05:06.250 UTC; the file shows local time, here UTC.
    Clock::SetSource([] { return 1798862706.25; });
  }
  ~LocalServicesTest() override {
    // An empty source brings the real clock back.
    Clock::SetSource({});
    Log::RemoveSink(_sink);
    Log::SetConsole(true);
    Analytics::Reset();
    Social::Reset();
    // An empty optional means TZ was not set at all, which differs from set but empty, so it is
    // then removed again.
    if (_tz)
      setenv("TZ", _tz->c_str(), 1);
    else
      unsetenv("TZ");
    // Makes the C library read the restored zone; changing the variable alone need not do so.
    tzset();
  }
  std::vector<std::string> FileLines(const std::string& name) const {
    std::vector<std::string> out;
    std::istringstream in(dir.Read(name));
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  static std::string At() { return "2027-01-02T04:05:06.250"; }

  // Built before the constructor body and destroyed after the destructor body, so the directory is
  // there during both resets.
  TempDataDir dir;
  std::vector<std::string> lines;

 private:
  int _sink = 0;
  std::optional<std::string> _tz;
};
}  // namespace

TEST_F(LocalServicesTest, EventsWaitUntilASendAppendsThemAsJsonLines) {
  Analytics::ReportEvent("level_finish", {{"level_number", 3}, {"result", std::string("win \"big\"")}, {"time", 42}});
  Analytics::ReportEvent("level_start", {{"level_number", 4}});
  EXPECT_EQ(Analytics::QueuedCount(), 2);
  EXPECT_FALSE(dir.Exists("analytics.jsonl"));
  Analytics::SendQueuedEvents();
  Analytics::SendQueuedEvents();  // nothing queued: nothing written
  Analytics::ReportEvent("level_finish", {});
  Analytics::SendQueuedEvents();
  EXPECT_EQ(Analytics::QueuedCount(), 0);
  EXPECT_EQ(Analytics::FilePath(), dir.File("analytics.jsonl"));
  // Parameters keep the order they were reported in, quotes inside a value are escaped, and an
  // event without parameters still has an empty object.
  EXPECT_EQ(FileLines("analytics.jsonl"),
            (std::vector<std::string>{
                R"({"event":"level_finish","params":{"level_number":3,"result":"win \"big\"","time":42},"at":")" + At() + "\"}",
                R"({"event":"level_start","params":{"level_number":4},"at":")" + At() + "\"}",
                R"({"event":"level_finish","params":{},"at":")" + At() + "\"}"}));
}

TEST_F(LocalServicesTest, AFailedSendKeepsTheEventsForTheNextOne) {
  std::filesystem::create_directory(dir.File("analytics.jsonl"));  // a folder where the file goes
  Analytics::ReportEvent("level_start", {{"level_number", 1}});
  Analytics::SendQueuedEvents();
  // The event stays queued and the failure is one log line that names the file.
  EXPECT_EQ(Analytics::QueuedCount(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("analytics.jsonl"), std::string::npos) << lines[0];

  std::filesystem::remove(dir.File("analytics.jsonl"));
  // With the folder gone, the same event is sent, once.
  Analytics::SendQueuedEvents();
  EXPECT_EQ(Analytics::QueuedCount(), 0);
  EXPECT_EQ(FileLines("analytics.jsonl").size(), 1u);
}

TEST_F(LocalServicesTest, AnUnsendableQueueKeepsOnlyTheNewestEvents) {
  // Numbers run from 0 and five more are reported than fit. Events 0 to 4 are dropped, so the
  // first line written carries number 5.
  for (int i = 0; i < Analytics::MaxQueued + 5; ++i) Analytics::ReportEvent("level_start", {{"level_number", i}});
  EXPECT_EQ(Analytics::QueuedCount(), Analytics::MaxQueued);
  Analytics::SendQueuedEvents();
  const auto written = FileLines("analytics.jsonl");
  ASSERT_EQ(written.size(), static_cast<size_t>(Analytics::MaxQueued));
  EXPECT_NE(written.front().find(R"("level_number":5})"), std::string::npos) << written.front();
}

TEST_F(LocalServicesTest, TheSocialClientRecordsActivationsOnlyOnceInitialised) {
  Social::ActivateApp();
  EXPECT_FALSE(dir.Exists("social.jsonl"));
  int completions = 0;
  // The callback runs inside Init, and the client already counts as initialised by then.
  Social::Init([&] {
    ++completions;
    EXPECT_TRUE(Social::IsInitialized());
  });
  EXPECT_EQ(completions, 1);
  Social::ActivateApp();
  EXPECT_EQ(FileLines("social.jsonl"), (std::vector<std::string>{R"({"event":"activate_app","at":")" + At() + "\"}"}));
}

TEST_F(LocalServicesTest, BothRecordsStartAFreshFileOnceTheOldOneIsFullKeepingOnePrevious) {
  // A file of exactly 1 MiB is already full: the next append first moves it to the ".1" name, then
  // starts a new file holding one line.
  const std::string full(1024 * 1024, 'x');
  dir.Write("analytics.jsonl", full);
  dir.Write("social.jsonl", full);
  Analytics::ReportEvent("level_start", {{"level_number", 2}});
  Analytics::SendQueuedEvents();
  Social::Init({});
  Social::ActivateApp();
  for (const char* name : {"analytics.jsonl", "social.jsonl"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dir.Read(std::string(name) + ".1"), full);
    ASSERT_EQ(FileLines(name).size(), 1u);
  }
  EXPECT_NE(FileLines("analytics.jsonl")[0].find("level_start"), std::string::npos);
}
