#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/TypeRegistry.h"

// The names scene files, templates and table assets use for the tools, the freeze and the enemy
// bar, in declared order: a renamed or dropped declaration would silently stop a file setting it.
TEST(ToolsFieldNames, EveryToolComponentDeclaresItsFieldsByNameInOrder) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  const std::vector<Case> cases = {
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
  for (const Case& c : cases) {
    const TypeInfo* info = TypeRegistry::Find(c.type);
    ASSERT_NE(info, nullptr) << c.type << " is not declared";
    std::vector<std::string> names;
    for (const FieldInfo& f : info->fields) names.push_back(f.name);
    EXPECT_EQ(names, c.fields) << c.type;
  }
}
