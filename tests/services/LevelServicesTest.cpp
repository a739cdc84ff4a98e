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
#include "support/GameScene.h"

namespace {
// The game from its start-up scene, headless: the services it reports to and the vibration
// switch of the level scene.
class LevelServicesTest : public GameSceneFixture {
 protected:
  LevelServicesTest() {
    Analytics::Reset();
    Social::Reset();
    Enemy::OnHit.SubscribeCallback({}, this, [this] { ++hits; });
    runtime.LoadSceneNow(0);
    Step(3);  // the start-up scene loads the level scene at its first frame
  }
  ~LevelServicesTest() override {
    Enemy::OnHit.UnsubscribeCallback(this);
    Log::SetDebug(false);
    Analytics::Reset();
    Social::Reset();
  }
  // Shoots at the unit nearest the keep whenever the launcher is ready, until `count` more hits.
  void ShootUntilHits(int count) {
    const int goal = hits + count;
    for (int frame = 0; frame < 60 * 60 && hits < goal; ++frame) {
      FireAtNearestUnit();
      Step();
    }
    ASSERT_GE(hits, goal);
  }
  long Vibrations() const {
    return std::count_if(logLines.begin(), logLines.end(),
                         [](const std::string& l) { return l.starts_with("Haptic selection"); });
  }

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
