#include "core/services/Haptics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/services/Log.h"

namespace {
// The log's lines while the test runs, debug lines on or off.
class HapticsLog : public ::testing::Test {
 protected:
  HapticsLog() {
    Log::SetConsole(false);
    _sink = Log::AddSink([this](std::string_view l) { lines.emplace_back(l); });
  }
  ~HapticsLog() override {
    Log::RemoveSink(_sink);
    Log::SetDebug(false);
    Log::SetConsole(true);
    Haptics::CloseDevices();
  }
  std::vector<std::string> lines;

 private:
  int _sink = 0;
};

// No controller is connected where the tests run: each vibration is then one debug line.
TEST_F(HapticsLog, EachVibrationIsOneDebugLineNamingItsPreset) {
  Log::SetDebug(true);
  Haptics::Play(Haptics::Preset::Selection);  // before the devices are opened
  Haptics::OpenDevices();
  Haptics::OpenDevices();  // a second open changes nothing
  lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.starts_with("Haptic"); }),
              lines.end());
  Haptics::Play(Haptics::Preset::LightImpact);
  Haptics::Play(Haptics::Preset::Selection);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Haptic selection: no vibration device");
  EXPECT_TRUE(lines[1].starts_with("Haptic light impact: ")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("Haptic selection: ")) << lines[2];
}

TEST_F(HapticsLog, WithoutDebugLinesAVibrationLogsNothing) {
  Haptics::Play(Haptics::Preset::Selection);
  Haptics::Play(Haptics::Preset::LightImpact);
  EXPECT_TRUE(lines.empty());
}
}  // namespace
