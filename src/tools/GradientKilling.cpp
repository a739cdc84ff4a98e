#include "tools/GradientKilling.h"

#include "core/scene/Runtime.h"
#include "enemies/Enemy.h"
#include "tools/BoobleSort.h"
#include "core/registry/Declare.h"

void GradientKilling::KillOthers() {
  _enemies = Runtime::Current().FindAll<Enemy>();
  CalculateDistances();
}

void GradientKilling::CalculateDistances() {
  BoobleSort->BubbleSort(_enemies, Object()->Position());
  StartRoutine(Killing());
}

Routine GradientKilling::Killing() {
  // This run's own array: a later KillOthers does not change it. Refs, so an enemy destroyed
  // with its scene meanwhile is skipped rather than touched.
  std::vector<Ref<Enemy>> enemies(_enemies.begin(), _enemies.end());
  for (const Ref<Enemy>& enemy : enemies) {
    if (Enemy* e = enemy.Get()) e->Dead();
    co_await WaitSeconds{Delay};
  }
  enemies.clear();
  OnAllKilled.Raise();
}

CAROM_DECLARE(GradientKilling, d) {
  d.Field("Delay", &GradientKilling::Delay)
      .Required("BoobleSort", &GradientKilling::BoobleSort)
      .Field("OnAllKilled", &GradientKilling::OnAllKilled)
      .Operation("KillOthers", &GradientKilling::KillOthers)
      .Operation("CalculateDistances", &GradientKilling::CalculateDistances);
}
