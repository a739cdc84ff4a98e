#include <gtest/gtest.h>

#include "support/FieldNames.h"

// The names scene files, templates and table assets use for the tools, the freeze and the enemy
// bar, in declared order: a renamed or dropped declaration would silently stop a file setting it.
TEST(ToolsFieldNames, EveryToolComponentDeclaresItsFieldsByNameInOrder) {
  const std::vector<FieldNamesCase> cases = {
      {"Barrel", {"_explosion", "_radius", "_cells", "_forse", "_upMod", "_yPos"}},
      {"FrostTool", {"_rotateModel"}},
      {"FrostSettup", {"FrostProcessSpeed", "FrostDuration"}},
      {"FrostManager", {"_boobleSort", "_unfrostGap", "_frostSettup", "OnFrost"}},
      {"HitPointBar", {"_redLine", "_yellowLine", "_panel", "_positionOffset", "_rectTransform", "_duration"}},
      {"SplatEffectManager", {"_poolManager", "_blotchNames"}},
      {"SplatEffect", {"_particleSystem", "_poolObj"}},
      {"Blotch", {"spriteRenderer", "_lifeTime", "_fadeDuration"}},
      {"Confetti", {"_pairs", "_interval"}},
      {"Pair", {"_ps1"}},
  };
  for (const FieldNamesCase& c : cases) EXPECT_EQ(DeclaredFieldNames(c.type), c.fields) << c.type;
}
