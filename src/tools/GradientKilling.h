#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class BoobleSort;
class Enemy;

// The level-end sweep: kills every active enemy, nearest to this object first, Delay seconds
// apart, then raises OnAllKilled Delay seconds after the last kill. The nearest dies inside
// KillOthers; with no enemy left OnAllKilled is raised inside it.
class GradientKilling : public Component {
  CAROM_COMPONENT(GradientKilling)
 public:
  float Delay = 0.1f;
  Ref<::BoobleSort> BoobleSort;

  Signal<> OnAllKilled;

  // Collects the active enemies and starts the sweep.
  void KillOthers();
  // Sorts the collected enemies and starts the kill routine.
  void CalculateDistances();

  // The enemies of the latest KillOthers, in kill order.
  const std::vector<Enemy*>& Enemies() const { return _enemies; }

 private:
  Routine Killing();

  std::vector<Enemy*> _enemies;
};
