/*
 * Loads level scenes and checks their title: its text, whether its hard-level badge agrees with
 * the difficulty curve, and that it shrinks away after the first tap.
 */
#include <gtest/gtest.h>

#include "core/ui/Text.h"
#include "flow/DifficultyCurveSO.h"
#include "flow/GameProcessManager.h"
#include "hud/LevelTitle.h"
#include "support/GameScene.h"

namespace {
// The built level scenes' start screens, as the player sees them before the first tap.
class LevelTitleTest : public GameSceneFixture {
 protected:
  // Runs one frame after loading, so the title is read after that frame. The result is null if the
  // scene has no title, which callers assert on.
  LevelTitle* Open(int scene) {
    runtime.LoadSceneNow(scene);
    Step();
    return runtime.FindFirst<LevelTitle>();
  }
};
}  // namespace

TEST_F(LevelTitleTest, AHardLevelIsAnnouncedByTheCurvesBadgeAndAnOrdinaryOneIsNot) {
  // The expected badge comes from the curve table itself, so retuning which levels are hard does
  // not by itself break the comparison.
  const auto curve = library.Table<DifficultyCurveSO>("levels/DifficultyCurve");
  ASSERT_TRUE(curve);
  int hardSeen = 0, ordinarySeen = 0;
  for (int scene = 3; scene <= 6; ++scene) {
    SCOPED_TRACE("scene " + std::to_string(scene));
    LevelTitle* title = Open(scene);
    ASSERT_NE(title, nullptr);
    const int level = runtime.FindFirst<GameProcessManager>()->CurrentLevel();
    EXPECT_EQ(Part<Text>(title, "Text")->GetText(), "LEVEL " + std::to_string(level));
    EXPECT_EQ(title->BadgeShown(), curve->IsHard(level));
    if (title->BadgeShown()) {
      EXPECT_EQ(Part<Text>(title, "Badge/Text")->GetText(), curve->HardLevelText);
      ++hardSeen;
    } else {
      ++ordinarySeen;
    }
  }
  // Both counters must be above zero, or the loop could pass having seen only one kind of level.
  EXPECT_GT(hardSeen, 0) << "the curve marks one of levels 3-6 hard";
  EXPECT_GT(ordinarySeen, 0);
}

TEST_F(LevelTitleTest, TheTitleGoesWhenTheWaveStarts) {
  LevelTitle* title = Open(1);
  ASSERT_NE(title, nullptr);
  EXPECT_GT(title->Object()->LocalScale().x, 0.5f);
  Tap({270, 420, 0});
  Simulate(1.0f);
  EXPECT_LT(title->Object()->LocalScale().x, 0.01f);
}
