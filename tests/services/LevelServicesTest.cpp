#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/services/Analytics.h"
#include "core/services/Log.h"
#include "core/services/Random.h"
#include "core/services/Social.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "enemies/Enemy.h"
#include "flow/GameProcessManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "services/HapticButton.h"
#include "support/RuntimeFixture.h"
#include "support/TempDataDir.h"

namespace {
// The game from its start-up scene, headless: the services it reports to and the vibration
// switch of the level scene.
class LevelServicesTest : public RuntimeFixture {
 protected:
  LevelServicesTest() : input(runtime), library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets") {
    Analytics::Reset();
    Social::Reset();
    Screen::SetSize(540, 960);
    Random::InitState(5);
    Enemy::OnHit.SubscribeCallback({}, this, [this] { ++hits; });
    library.InstallScenes();
    runtime.LoadSceneNow(0);
    Step(3);  // the start-up scene loads the level scene at its first frame
  }
  ~LevelServicesTest() override {
    Enemy::OnHit.UnsubscribeCallback(this);
    Log::SetDebug(false);
    Analytics::Reset();
    Social::Reset();
  }
  void Tap(Vec3 at) {
    input.Down(0, at);
    Step();
    input.Up(0, at);
    Step();
  }
  static Vec3 CentreOf(RectTransform& rect) {
    Vec3 corners[4];
    rect.ScreenCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  // Shoots at the unit nearest the keep whenever the launcher is ready, until `count` more hits.
  void ShootUntilHits(int count) {
    Canon* launcher = runtime.FindFirst<Canon>();
    const int goal = hits + count;
    const Vec3 muzzle = launcher->Object()->Position();
    for (int frame = 0; frame < 60 * 60 && hits < goal; ++frame) {
      Enemy* nearest = nullptr;
      for (Enemy* e : runtime.FindAll<Enemy>())
        if (!nearest || e->Object()->Position().z < nearest->Object()->Position().z) nearest = e;
      if (launcher->IsReady() && nearest) {
        Vec3 aim = nearest->Object()->Position() - muzzle;
        aim = Vec3{aim.x, 0, aim.z}.Normalized() * 150.0f;
        const Vec3 from{270, 300, 0};
        const Vec3 to{from.x - aim.x, from.y - aim.z, 0};
        input.Down(0, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
          input.Move(0, from + (to - from) * (i / 4.0f));
          Step();
        }
        input.Up(0, to);
      }
      Step();
    }
    ASSERT_GE(hits, goal);
  }
  long Vibrations() const {
    return std::count_if(logLines.begin(), logLines.end(),
                         [](const std::string& l) { return l.starts_with("Haptic selection"); });
  }

  TempDataDir data;
  PointerInput input;
  AssetLibrary library;
  int hits = 0;
};
}  // namespace

TEST_F(LevelServicesTest, TheStartUpReportsActivationAndTheFirstTapALevelStart) {
  EXPECT_TRUE(Social::IsInitialized());
  EXPECT_NE(data.Read("social.jsonl").find("\"activate_app\""), std::string::npos);
  ASSERT_NE(runtime.FindFirst<GameProcessManager>(), nullptr);
  EXPECT_FALSE(data.Exists("analytics.jsonl"));
  Tap({270, 400, 0});
  EXPECT_TRUE(LogHas("SDK EVENT ------ START"));
  EXPECT_NE(data.Read("analytics.jsonl").find(R"({"event":"level_start","params":{"level_number":1})"),
            std::string::npos);
}

TEST_F(LevelServicesTest, ShellHitsVibrateWhileTheSwitchIsOn) {
  Log::SetDebug(true);
  Tap({270, 400, 0});
  ShootUntilHits(1);
  EXPECT_GE(Vibrations(), 1);
}

TEST_F(LevelServicesTest, TheTopPanelSwitchTurnsVibrationOffAndSavesTheChoice) {
  HapticButton* button = runtime.FindFirst<HapticButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->IsVibro);
  Log::SetDebug(true);
  // Pressed before the wave: once the wave starts, the top panel slides the switch away.
  Tap(CentreOf(*button->Object()->GetComponent<RectTransform>()));
  EXPECT_FALSE(button->IsVibro);
  EXPECT_EQ(data.Read("Haptic.json"), R"({"IsActive":false})");
  EXPECT_FALSE(LogHas("SDK EVENT ------ START"));  // the switch took the tap, not the play field
  Tap({270, 400, 0});
  logLines.clear();
  ShootUntilHits(2);
  EXPECT_EQ(Vibrations(), 0);
}
