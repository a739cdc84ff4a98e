#include <gtest/gtest.h>

#include "support/FieldNames.h"

// The names the upgrade panel's template and the upgrade table use, in declared order: a renamed
// or dropped declaration would silently stop a file setting it.
TEST(UpgradeFieldNames, TheUpgradesDeclareTheirFieldsByNameInOrder) {
  const std::vector<FieldNamesCase> cases = {
      {"UpgradeManager",
       {"_statsSO", "_moveSpeed", "_moneyManager", "_statsVisual", "_normalColor", "_redColor", "OnChange"}},
      {"StatsVisual", {"UpgradePanel", "Health", "Bounce", "Speed"}},
      {"UpgradeButton", {"_levelText", "_price", "_pricePanel", "_customButton"}},
      {"StatsSO", {"BaseHitPoints", "BounceCount", "ShellSpeed"}},
      {"Stats", {"Value", "Price"}},
  };
  for (const FieldNamesCase& c : cases) EXPECT_EQ(DeclaredFieldNames(c.type), c.fields) << c.type;
}
