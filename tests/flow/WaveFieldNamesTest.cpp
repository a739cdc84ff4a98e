/*
 * Looks up each wave component and data type by name in the type registry and compares the names
 * of its declared fields with a list written out here. Whole lists are compared, so an added,
 * dropped, renamed or moved field fails for its type. A deliberate change to a declaration needs
 * the same change in this table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/registry/TypeRegistry.h"

// The names scene files and table assets use for the wave's components, in declared order.
// A renamed or dropped declaration would silently stop a scene from setting that field.
TEST(WaveFieldNames, EveryWaveComponentDeclaresItsSceneFieldsByNameInOrder) {
  // One registered type and its expected field names. An empty list still checks something: the
  // type must be registered and declare no fields at all.
  struct Case {
    const char* type;
    std::vector<std::string> fields;
  };
  // Names are compared letter by letter, so spellings such as "_curtian" and "_cameraCotroller"
  // have to match the declarations; changing one here alone fails the test.
  const std::vector<Case> cases = {
      {"GameProcessManager",
       {"_enemySO", "_levelRewardsSO", "_progressBar", "_gradientKilling", "_enemyManager", "_statsManager",
        "_canon", "_canonSelector", "_shopManager", "_hitPointsManager", "_moneyManager", "_topPanel", "_curtian",
        "_cameraCotroller", "_confetti", "_multiplier", "_tutorial", "_debugLevel", "_losePanel", "_winPanel"}},
      {"EnemySO", {"LevelParrams"}},
      {"LevelRewardsSO", {"Rewards"}},
      {"LevelParrams",
       {"LevelMin", "LevelMax", "Cooldown", "UseMidEnemy", "UseHardEnemy", "MidEnemyRate", "HardEnemyRate",
        "PointsToWin", "ExtraKinds"}},
      {"InputListener", {}},
      {"Enemy",
       {"_speed", "_navMeshAgent", "_poolObject", "_enemyAnimator", "_skinnedMeshRenderer",
        "_skinnedMeshRendererBody", "_splatEffectName", "_blotchEffectScale", "_unfrostPS", "_unfrostPS_Point",
        "_hitImpactPS", "_hitImpactPS_Point", "_hitPoints", "_hitPointBarPrefab", "_hpBarTarget", "OnDead",
        "_splatEffectPrefab", "_points", "_keepDamage", "_armoured", "_hint"}},
      {"EnemyAnimator", {"_animator", "_runTrigger"}},
      {"NavMeshBaker", {"_navMeshSurface", "_navMeshSurfaceBigUnits"}},
      {"EnemyManager",
       {"_spawnAreas", "_targetArea", "_poolManager", "_levelManager", "_canvasHPbar", "_frostManager", "_splatEffectManager", "_triggerEnemy", "_small",
        "_mid", "_big", "OnEncreasePoints", "OnEnemyReachFinish"}},
      {"HitPointsManager",
       {"HP_bar", "HP_text", "_fill", "_fillYellow", "sprite", "spriteYellow", "_enemyManager", "_descreaseStep",
        "_hideTime", "_yellowlineMoveAwait", "OnDefeat"}},
      {"ProgressBarManager", {"_fill", "_enemyManager", "_textLevel", "_progressBar", "_hideDuration", "OnCompleteBar"}},
      {"GradientKilling", {"Delay", "BoobleSort", "OnAllKilled"}},
      {"BoobleSort", {}},
  };
  for (const Case& c : cases) {
    const TypeInfo* info = TypeRegistry::Find(c.type);
    // Fatal because info is dereferenced just below. The first type not found ends the test, and
    // the cases after it go unchecked.
    ASSERT_NE(info, nullptr) << c.type << " is not declared";
    std::vector<std::string> names;
    for (const FieldInfo& f : info->fields) names.push_back(f.name);
    // Not fatal, so one run reports every registered type whose list differs.
    EXPECT_EQ(names, c.fields) << c.type;
  }
}
