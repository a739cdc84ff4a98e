#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/Log.h"
#include "core/ui/PointerEvents.h"
#include "engine/ui/PointerRecording.h"
#include "engine/ui/UiFixture.h"

namespace {
// Logs every pointer event with the frame it arrives in, and drags a marker along.
class Aimer : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  CAROM_COMPONENT(Aimer)

 public:
  float aim = 0;
  void OnPointerDown(const PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Write("up", e); }
  void OnDrag(const PointerEventData& e) override {
    aim += e.Delta.x * 0.1f;
    Write("drag", e);
  }

 protected:
  void OnUpdate() override {
    if (aim != 0) Log::Write("frame " + std::to_string(Runtime::Current().FrameCount()) + " aim " + std::to_string(aim));
  }

 private:
  void Write(const char* what, const PointerEventData& e) {
    Log::Write("frame " + std::to_string(Runtime::Current().FrameCount()) + " " + what + " " +
               std::to_string(e.PointerId) + " " + std::to_string(e.Position.x) + " " + std::to_string(e.Position.y));
  }
};

struct LoggedRun {
  LoggedRun() {
    Log::SetConsole(false);
    sink = Log::AddSink([this](std::string_view line) { lines.emplace_back(line); });
    ui.Button("Field", {0, 0}, {1080, 1920})->AddComponent<Aimer>();
  }
  ~LoggedRun() {
    Log::RemoveSink(sink);
    Log::SetConsole(true);
  }
  UiWorld ui;
  std::vector<std::string> lines;
  int sink = 0;
};

constexpr float kDelta = 1.0f / 60.0f;
}  // namespace

TEST(Replay, ARecordedRunReplayedTwiceGivesTheSameLog) {
  const std::string path = ::testing::TempDir() + "/replay_test.rec";
  std::vector<std::string> recorded;
  {
    LoggedRun run;
    PointerRecording::Recorder recorder(*run.ui.input, path);
    // A scripted session: a tap, a two-finger moment and a long drag, spread over frames.
    for (int f = 0; f < 90; ++f) {
      PointerInput& in = *run.ui.input;
      if (f == 3) in.Down(-1, {100, 200, 0});
      if (f == 5) in.Up(-1, {100, 200, 0});
      if (f == 10) in.Down(0, {270, 300, 0});
      if (f == 12) in.Down(1, {400, 700, 0});
      if (f > 12 && f < 40) in.Move(0, {270.0f + (f - 12) * 6.5f, 300.0f + f, 0});
      if (f == 20) in.Up(1, {401, 702, 0});
      if (f == 41) in.Up(0, {452, 341, 0});
      run.ui.runtime.Frame(kDelta);
    }
    EXPECT_EQ(recorder.Count(), 2u + 3 + 27 + 1);
    recorded = run.lines;
  }
  ASSERT_FALSE(recorded.empty());

  auto replay = [&] {
    LoggedRun run;
    PointerRecording::Player player(PointerRecording::Load(path));
    for (int f = 0; f < 90; ++f) {
      player.Feed(*run.ui.input, run.ui.runtime.UnscaledTimeSinceStart() + kDelta);
      run.ui.runtime.Frame(kDelta);
    }
    EXPECT_TRUE(player.Finished());
    return run.lines;
  };
  std::vector<std::string> first = replay();
  std::vector<std::string> second = replay();
  EXPECT_EQ(first, recorded);
  EXPECT_EQ(second, first);
}

TEST(Replay, DamagedRecordingNamesTheFileLineAndField) {
  const std::string path = ::testing::TempDir() + "/damaged.rec";
  struct Case {
    const char* text;
    const char* field;
  } cases[] = {{"0.1 0 down 1 2\n0.2 0 hover 1 2\n", "kind"},
               {"0.1 0 down 1 2\n0.05 0 up 1 2\n", "time"},
               {"0.1 x down 1 2\n", "pointer"},
               {"0.1 0 down 1\n", "y"},
               {"0.1 0 down 1 2 3\n", "extra"}};
  for (const Case& c : cases) {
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
}
