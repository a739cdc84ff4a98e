/*
 * Runs a scripted pointer session while recording it to a file, replays that file in a fresh world
 * and compares the two logs line by line. Aimer turns events and frames into log lines, LoggedRun
 * collects them, and RecordSession and Replay drive the two sides. The deltas passed to the
 * recorder must be those the runtime runs with, since the log holds frame numbers and clock
 * values. The remaining tests cover older and damaged files, the saved start state and the size
 * limits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/services/Log.h"
#include "core/ui/PointerEvents.h"
#include "engine/ui/PointerRecording.h"
#include "engine/ui/UiFixture.h"
#include "support/TempDir.h"

namespace {
// Logs every pointer event with the frame it arrives in, and drags a marker along.
class Aimer : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  CAROM_COMPONENT(Aimer)

 public:
  // Sums up a tenth of each drag's x movement, so one lost or altered drag changes the logged
  // value in the frames after it.
  float aim = 0;
  void HandlePointerDown(const PointerEventData& e) override { Write("down", e); }
  void HandlePointerUp(const PointerEventData& e) override { Write("up", e); }
  void HandleDrag(const PointerEventData& e) override {
    aim += e.Delta.x * 0.1f;
    Write("drag", e);
  }

 protected:
  // Silent until a drag has moved the aim off zero; from then on there is a line per frame, so the
  // frame count and clock are compared even when no event arrives.
  void HandleUpdate() override {
    // The clock too: a replay at other deltas than the recording's shows here.
    if (aim != 0)
      Log::Write("frame " + std::to_string(Runtime::Current().FrameCount()) + " aim " + std::to_string(aim) + " at " +
                 std::to_string(Runtime::Current().UnscaledTimeSinceStart()));
  }

 private:
  // The frame number is part of the line, so an event that is replayed one frame early or late
  // counts as a difference.
  void Write(const char* what, const PointerEventData& e) {
    Log::Write("frame " + std::to_string(Runtime::Current().FrameCount()) + " " + what + " " +
               std::to_string(e.PointerId) + " " + std::to_string(e.Position.x) + " " + std::to_string(e.Position.y));
  }
};

struct LoggedRun {
  LoggedRun() {
    Log::SetConsole(false);
    // The sink captures this, so a LoggedRun must stay where it was built: in a copy, the lines
    // would still go to the first object.
    sink = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
    ui.Button("Field", {0, 0}, {1080, 1920})->AddComponent<Aimer>();
  }
  ~LoggedRun() {
    // Has to happen before the members are destroyed: lines goes before ui, and anything logged
    // while the world is torn down would otherwise be appended to a dead vector.
    Log::RemoveSink(sink);
    Log::SetConsole(true);
  }
  UiWorld ui;
  std::vector<std::string> lines;
  int sink = 0;
};

constexpr float kDelta = 1.0f / 60.0f;

// A scripted session: a tap, a two-finger moment and a long drag, spread over frames run at
// the deltas given; returns the log.
std::vector<std::string> RecordSession(const std::string& path, const std::vector<float>& deltas) {
  LoggedRun run;
  // Declared after run, so it is destroyed first, while the input it was given still exists.
  PointerRecording::Recorder recorder(*run.ui.input, path, 77u);
  for (int f = 0; f < static_cast<int>(deltas.size()); ++f) {
    PointerInput& in = *run.ui.input;
    if (f == 3) in.Down(-1, {100, 200, 0});
    if (f == 5) in.Up(-1, {100, 200, 0});
    if (f == 10) in.Down(0, {270, 300, 0});
    if (f == 12) in.Down(1, {400, 700, 0});
    // Frames 13 to 39 give 27 moves, each 6.5 pixels right and 1 up, from (276.5, 313) to (445.5,
    // 339). Pointer 1 goes down and up in the meantime.
    if (f > 12 && f < 40) in.Move(0, {270.0f + (f - 12) * 6.5f, 300.0f + f, 0});
    if (f == 20) in.Up(1, {401, 702, 0});
    if (f == 41) in.Up(0, {452, 341, 0});
    // The same delta goes to the recorder and then to the runtime; if they differed, the file
    // would describe another run than the one logged.
    recorder.BeginFrame(deltas[f]);
    run.ui.runtime.Frame(deltas[f]);
  }
  // The tap gives 2 events, the second finger and the start of the drag 3, the moves 27 and the
  // last release 1: 33 in all.
  EXPECT_EQ(recorder.Count(), 2u + 3 + 27 + 1);
  return run.lines;
}

// Replays the file headless as the program does, for as many frames as it covers.
std::vector<std::string> Replay(const std::string& path) {
  LoggedRun run;
  PointerRecording::Player player(PointerRecording::LoadRecording(path));
  // BeginFrame is evaluated as the argument, so the frame's events are in the input before the
  // runtime runs it. The delta it returns is the recorded one, or kDelta for a file without frame
  // lines.
  for (int64_t f = 0; f < player.FrameCount(kDelta); ++f)
    run.ui.runtime.Frame(player.BeginFrame(*run.ui.input, run.ui.runtime.UnscaledTimeSinceStart(), kDelta));
  EXPECT_TRUE(player.Finished());
  return run.lines;
}
}  // namespace

TEST(Replay, ARecordingWithUnevenFrameDeltasReplaysToTheSameLogTwice) {
  const TempDir dir;
  const std::string path = dir.File("replay_uneven.rec");
  // A window's clock: mostly 60 Hz, with stalls and short frames.
  std::vector<float> deltas;
  // The stall test comes first: frame 31 matches both conditions and gets 0.05. Frame 6 gets
  // 0.004, and the others 0.0167, 0.0170 or 0.0173.
  for (int f = 0; f < 90; ++f) deltas.push_back(f % 7 == 3 ? 0.05f : f % 5 == 1 ? 0.004f : 0.0167f + 0.0003f * (f % 3));
  const std::vector<std::string> recorded = RecordSession(path, deltas);
  // Two empty logs would be equal too, so without this the comparisons below could pass on
  // nothing.
  ASSERT_FALSE(recorded.empty());

  const std::vector<std::string> first = Replay(path);
  // A second replay in the same process shows whether the first left anything behind that alters
  // the result.
  const std::vector<std::string> second = Replay(path);
  EXPECT_EQ(first, recorded);
  EXPECT_EQ(second, first);
  EXPECT_EQ(PointerRecording::LoadRecording(path).Seed, 77u);

  // The same events at the fixed delta part ways with the recording: the deltas carry the run.
  LoggedRun fixed;
  PointerRecording::Player byTime(PointerRecording::Load(path));
  for (int f = 0; f < 90; ++f) {
    // The end of the coming frame is passed, so events due within that frame are fed before it
    // runs.
    byTime.Feed(*fixed.ui.input, fixed.ui.runtime.UnscaledTimeSinceStart() + kDelta);
    fixed.ui.runtime.Frame(kDelta);
  }
  EXPECT_NE(fixed.lines, recorded);
}

TEST(Replay, AVersionOneRecordingStillReplaysByItsTimesAtTheFixedDelta) {
  const TempDir dir;
  const std::string path = dir.File("replay_v1.rec");
  std::vector<float> even(90, kDelta);
  const std::vector<std::string> recorded = RecordSession(path + ".v2", even);
  // The same events as a version 1 file: times only, no frame lines.
  PointerRecording::Save(path, PointerRecording::Load(path + ".v2"), 540, 960);
  const PointerRecording::Recording v1 = PointerRecording::LoadRecording(path);
  EXPECT_EQ(v1.Version, 1);
  EXPECT_TRUE(v1.FrameDeltas.empty());
  std::vector<std::string> replayed = Replay(path);
  // It runs to its last event + 1 s; the recorded 90 frames are its start.
  ASSERT_GE(replayed.size(), recorded.size());
  // The last event comes at about 0.7 s, so the replay covers about 102 frames, and the tail past
  // the recorded 90 is cut off. The check above matters because resize would pad a shorter log
  // with empty lines.
  replayed.resize(recorded.size());
  EXPECT_EQ(replayed, recorded);
}

TEST(Replay, DamagedRecordingNamesTheFileLineAndField) {
  const TempDir dir;
  const std::string path = dir.File("damaged.rec");
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {{"0.1 0 down 1 2\n0.2 0 hover 1 2\n", "kind"},
               {"0.1 0 down 1 2\n0.05 0 up 1 2\n", "time"},
               {"0.1 x down 1 2\n", "pointer"},
               {"0.1 0 down 1\n", "y"},
               {"0.1 0 down 1 2 3\n", "extra"}};
  for (const Case& c : cases) {
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // Load opens the file. Each case overwrites the one before.
    std::ofstream(path) << "# comment\n" << c.text;
    try {
      PointerRecording::Load(path);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(path + ":"), std::string::npos) << what;
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
  }
  EXPECT_THROW(PointerRecording::Load(path + ".missing"), std::runtime_error);
  EXPECT_THROW(PointerRecording::Load(::testing::TempDir()), std::runtime_error);  // a directory

  const char* v2cases[][2] = {{"0.1 0 down 1 2\n", "before the first frame"},
                              {"frame 2.5\n", "frame delta"},
                              {"frame -0.1\n", "frame delta"},
                              {"frame 0.016 x\n", "extra"}};
  // The file's error for `text` after `header`, empty when the file loaded.
  auto rejection = [&path](const char* header, const char* text) -> std::string {
    std::ofstream(path) << header << text;
    try {
      PointerRecording::LoadRecording(path);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    // Reached only when the file loaded; the failure is already noted, and the empty text fails
    // the callers' searches as well.
    return {};
  };
  for (auto& [text, field] : v2cases) {
    const std::string what = rejection("# carom-keep pointer recording v2, seed 3\n", text);
    EXPECT_NE(what.find(path + ":2: bad"), std::string::npos) << what;
    EXPECT_NE(what.find(field), std::string::npos) << what;
  }
  std::ofstream(path) << "# carom-keep pointer recording v4\n";
  EXPECT_THROW(PointerRecording::LoadRecording(path), std::runtime_error);

  const char* startCases[][2] = {{"level 0\n", "level"},
                                 {"level 2\nlevel 3\n", "level (one"},
                                 {"save ../LevelData.json {}\n", "save file name"},
                                 {"save LevelData.json\n", "save (no text)"},
                                 {"save Stats.json {}\nsave Stats.json {}\n", "Stats.json given twice"},
                                 {"frame 0.016\nlevel 3\n", "time"}};  // start lines come before the frames
  // In the last case a frame line has ended the start section, so "level" is read as an event line
  // and fails at its first field, the time.
  for (auto& [text, field] : startCases) {
    const std::string what = rejection("# carom-keep pointer recording v3\n", text);
    EXPECT_NE(what.find(field), std::string::npos) << what;
  }
}

TEST(Replay, ARecordingKeepsTheProgressAndLevelItsRunStartedFrom) {
  const TempDir dir;
  const std::string path = dir.File("run.rec");
  LoggedRun run;
  {
    // Level 3 differs from the LevelNumber 5 inside the save text, so a reader that took one for
    // the other would be noticed.
    const PointerRecording::Start start{3, {{"LevelData.json", R"({"LevelNumber":5})"}, {"Stats.json", R"({"SpeedLevel":1})"}}};
    PointerRecording::Recorder recorder(*run.ui.input, path, 9u, start);
    // The inner block ends the recorder before the file is read back. This one call is the single
    // frame delta expected below.
    recorder.BeginFrame(kDelta);
  }
  const PointerRecording::Recording r = PointerRecording::LoadRecording(path);
  EXPECT_EQ(r.Version, 3);
  EXPECT_EQ(r.Seed, 9u);
  // An assertion that stops the test, because the lines after it dereference the optional.
  ASSERT_TRUE(r.StartedFrom);
  EXPECT_EQ(r.StartedFrom->Level, 3);
  EXPECT_EQ(r.StartedFrom->Saves, (std::vector<std::pair<std::string, std::string>>{
                                      {"LevelData.json", R"({"LevelNumber":5})"}, {"Stats.json", R"({"SpeedLevel":1})"}}));
  EXPECT_EQ(r.FrameDeltas.size(), 1u);

  // A fresh start is noted too: no start lines, yet a start.
  { PointerRecording::Recorder fresh(*run.ui.input, path); }
  // The same path is written again, so the level and saves of the first recording must be gone,
  // while the start itself is still present.
  ASSERT_TRUE(PointerRecording::LoadRecording(path).StartedFrom);
  EXPECT_TRUE(PointerRecording::LoadRecording(path).StartedFrom->Saves.empty());
}

TEST(Replay, AHugeLineOrFileIsRefusedBeforeItIsReadWholeAndQuotedOnlyInPart) {
  const TempDir dir;
  const std::string path = dir.File("huge.rec");
  auto error = [&] {
    try {
      PointerRecording::LoadRecording(path);
    } catch (const std::runtime_error& e) {
      return std::string(e.what());
    }
    return std::string("(accepted)");
  };
  std::ofstream(path) << "# carom-keep pointer recording v2\nframe 0.016\n" << std::string(100000, '7') << "\n";
  std::string what = error();
  // rfind with position 0 tests for a prefix. The message counts 4096 bytes, not 100000, since
  // reading stops at the limit, and only the first 60 characters are quoted.
  EXPECT_EQ(what.rfind(path + ":3: a line longer than 4096 bytes, starting \"" + std::string(60, '7') + "... (4096 bytes)\"", 0), 0u)
      << what.substr(0, 300);
  EXPECT_LT(what.size(), 300u);

  // A bad line of a bearable length is quoted in part, its control bytes shown as '?'.
  std::ofstream(path) << "0.1 0 ho\x01ver " << std::string(200, 'x') << "\n";
  what = error();
  // The quote is again 60 characters: 13 up to the space after "ver" and 47 of the x's. The whole
  // line has 13 + 200 = 213 bytes.
  EXPECT_NE(what.find("bad kind in \"0.1 0 ho?ver " + std::string(47, 'x') + "... (213 bytes)\""), std::string::npos) << what;

  // Past the size bound nothing is read at all (the file here is sparse).
  std::filesystem::resize_file(path, PointerRecording::kMaxBytes + 1);
  // 64 MiB is 67108864 bytes, so the file is one byte over. The rest of it is zeros, and a
  // complaint about its content instead of its size would mean it had been read.
  EXPECT_EQ(error(), "the recording " + path + " is 67108865 bytes, more than the 64 MiB a recording may have (some 19 hours of frames)");
}
