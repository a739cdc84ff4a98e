/*
 * Checks how a replay is matched to a data directory before it starts. PrepareReplayStart fills a
 * fresh directory with the recorded progress, accepts one that already holds the same, and throws
 * when progress or level option differ or the recorded start is damaged. RecordingStart is the
 * other side: it gathers that start from the directory and the options. The directory and options
 * belong to the fixture, so changes carry over between calls within one test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/ReplayStart.h"
#include "save/SaveFile.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

// The program's replay start is built into the executable; compile it here too.
#include "app/ReplayStart.cpp"

namespace {
// A replay's start on a data directory the test fills.
class ReplayStartTest : public RuntimeFixture {
 protected:
  // The destructor's body runs before the members are destroyed, so this happens while the
  // temporary directory still exists.
  ~ReplayStartTest() override { SaveFile::ForgetUnsaved(); }
  static PointerRecording::Recording Recorded(PointerRecording::Start start) {
    PointerRecording::Recording r;
    // Version 3 recordings have their start compared; a version 2 one, as used further down, is
    // replayed without that.
    r.Version = 3;
    r.StartedFrom = std::move(start);
    return r;
  }
  // The refusal's message; empty when the replay may start.
  std::string Refusal(const PointerRecording::Recording& r, Options& o) {
    // Only std::runtime_error counts as a refusal; another exception type escapes and fails the
    // test. On success o may have changed, since a recorded level is copied into it.
    try {
      PrepareReplayStart(r, "run.rec", o);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return {};
  }
  const PointerRecording::Start kLevelFive{std::nullopt, {{"LevelData.json", R"({"LevelNumber":5})"},
                                                          {"MoneyData.json", R"({"Money":120})"}}};
  TempDataDir data;
  Options options;
};
}  // namespace

TEST_F(ReplayStartTest, AFreshDataDirectoryStartsFromTheRecordedProgress) {
  data.Write("Haptic.json", R"({"IsActive":false})");  // not progress: the directory is still fresh
  EXPECT_EQ(Refusal(Recorded(kLevelFive), options), "");
  EXPECT_EQ(data.Read("LevelData.json"), R"({"LevelNumber":5})");
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":120})");
  EXPECT_FALSE(data.Exists("Stats.json")) << "only what the recorded run had";
  EXPECT_TRUE(LogHas("Replay: the data directory starts from the recorded progress (LevelData.json, MoneyData.json)"));
}

TEST_F(ReplayStartTest, TheSameProgressPlaysOnAndOtherProgressIsRefusedUntouched) {
  data.Write("LevelData.json", R"({"LevelNumber": 5})");  // the same record, written otherwise
  data.Write("MoneyData.json", R"({"Money":120})");
  data.Write("Stats.json", R"({"SpeedLevel":0,"BounceLevel":0,"HitPointLevel":0})");  // the defaults count as none
  EXPECT_EQ(Refusal(Recorded(kLevelFive), options), "");

  data.Write("LevelData.json", R"({"LevelNumber":1})");
  const std::string refusal = Refusal(Recorded(kLevelFive), options);
  // MoneyData.json still agrees, so the message names LevelData.json alone, with both values.
  EXPECT_NE(refusal.find("the recording run.rec started from other progress than the data directory " +
                         data.Path().string() + " holds (LevelData.json: {\"LevelNumber\":5} in the recording, "
                         "{\"LevelNumber\":1} here); replay it with a fresh --data-dir"),
            std::string::npos)
      << refusal;
  EXPECT_EQ(data.Read("LevelData.json"), R"({"LevelNumber":1})");
}

TEST_F(ReplayStartTest, TheRecordedLevelOptionIsTakenAndAnotherOneRefused) {
  const PointerRecording::Start atThree{3, {}};
  EXPECT_EQ(Refusal(Recorded(atThree), options), "");
  // The level was unset before the call, so the 3 comes from the recording.
  EXPECT_EQ(options.level, 3);
  options.level = 4;
  EXPECT_EQ(Refusal(Recorded(atThree), options), "the recording run.rec was made with --level 3; it cannot replay with --level 4");
  options.level = 2;
  // An empty start has no level, so a level given now is a mismatch too.
  EXPECT_EQ(Refusal(Recorded({}), options), "the recording run.rec was made without --level; it cannot replay with --level 2");
}

TEST_F(ReplayStartTest, ADamagedStartIsRefusedAndAnOlderRecordingReplaysAsItIs) {
  struct Case {
    const char* file;
    const char* text;
    // 1:16 is line and column: in {"LevelNumber":"five"} the brace is column 1, the quoted key 2
    // to 14, the colon 15, and the wrong value starts at 16.
    const char* problem;
  } cases[] = {{"LevelData.json", R"({"LevelNumber":"five"})", "LevelData.json: the recording's start:1:16: field \"LevelNumber\": expected a whole number"},
               {"Haptic.json", R"({"IsActive":true})", "Haptic.json is no file of the progress a run starts from"}};
  for (const Case& c : cases) {
    const std::string refusal = Refusal(Recorded({std::nullopt, {{c.file, c.text}}}), options);
    // rfind with position 0 can match only at the start, so this is a prefix test and the message
    // may go on after the problem.
    EXPECT_EQ(refusal.rfind(std::string("the recording run.rec has a damaged starting progress: ") + c.problem, 0), 0u)
        << refusal;
  }
  EXPECT_FALSE(data.Exists("LevelData.json"));

  data.Write("LevelData.json", R"({"LevelNumber":9})");
  PointerRecording::Recording older;
  older.Version = 2;
  EXPECT_EQ(Refusal(older, options), "");
  EXPECT_TRUE(LogHas("The recording run.rec notes no starting progress: it replays on this data directory's progress"));
}

TEST_F(ReplayStartTest, ARecordingNotesTheProgressThereIsAndTheLevelOption) {
  data.Write("SkinData.json", R"({ "Skin": 2 })");
  options.level = 7;
  const PointerRecording::Start start = RecordingStart(options);
  EXPECT_EQ(start.Level, 7);
  // ASSERT, not EXPECT, because the next line indexes the first entry. The save is noted in
  // compact form, without the spaces it has on disk.
  ASSERT_EQ(start.Saves.size(), 1u);
  EXPECT_EQ(start.Saves[0], (std::pair<std::string, std::string>{"SkinData.json", R"({"Skin":2})"}));
}
