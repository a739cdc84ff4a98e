#pragma once
#include <string>
#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class Enemy;
class PoolManager;

// The marks a unit leaves when it dies: a burst chosen by its kind at its effect point, and a
// stain picked at random from _blotchNames, laid on the ground at a random angle and sized for
// the unit. Both are pooled; each goes back to its pool when it has finished.
//
// Draws from the shared generator per death, in this order: blotch index, blotch angle.
class SplatEffectManager : public Component {
  CAROM_COMPONENT(SplatEffectManager)
 public:
  // Both effects for one death; called by the spawner before the unit goes back to its pool.
  void SplatEffectLaunch(Enemy* enemy);
  // The stain alone.
  void BlotchEffectManager(Enemy* enemy);
  // Pools the splat of a kind that a level adds, when its name has no pool yet and the kind
  // names the splat's template.
  void PrepareSplat(const Enemy& kind);

 private:
  // Scene fields.
  Ref<PoolManager> _poolManager;
  std::vector<std::string> _blotchNames;
};
