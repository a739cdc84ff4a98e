#include <gtest/gtest.h>

#include "support/FieldNames.h"

// The names the HUD templates and the colour table use, in declared order: a renamed or dropped
// declaration would silently stop a file setting it.
TEST(HudFieldNames, EveryHudComponentDeclaresItsFieldsByNameInOrder) {
  const std::vector<FieldNamesCase> cases = {
      {"Multiplier",
       {"_clickAnim", "_skeletAnimatorPrefab", "_multiplierColorsSO", "_text", "_notHitAwait", "_decreaseDelay",
        "_hideDelay"}},
      {"MultiplierColorsSO",
       {"ColorDefault", "Color1", "Color2", "Color3", "Color4", "Count1", "Count2", "Count3", "Count4"}},
      {"TopPanel", {"_hapticButton", "_moneyPanel", "_Pause", "_speed"}},
      {"PauseManager", {"_pausePanel", "_puseTextPanel", "_restart", "_resume", "_topPanel", "_duration"}},
      {"BackgroundPause", {"_pauseManager"}},
      {"Tutorial", {"_dragAnim", "_skeletAnimatorPrefab", "_text", "_textAnimDuration", "_scaleFactor"}},
  };
  for (const FieldNamesCase& c : cases) EXPECT_EQ(DeclaredFieldNames(c.type), c.fields) << c.type;
}
