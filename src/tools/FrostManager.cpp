#include "tools/FrostManager.h"

#include <string>

#include "core/scene/Runtime.h"
#include "enemies/Enemy.h"
#include "tools/BoobleSort.h"
#include "tools/FrostSettup.h"
#include "tools/FrostTool.h"
#include "core/registry/Declare.h"

void FrostManager::HandleCreate() { _onFrosted = FrostTool::OnFrosted.Subscribe(this, &FrostManager::FrostingAll); }

const FrostSettup& FrostManager::Settup() const {
  if (!_frostSettup) throw MissingReferenceError("FrostManager on '" + Object()->Path() + "': _frostSettup is not set");
  return *_frostSettup;
}

void FrostManager::FrostingAll() {
  const FrostSettup& settup = Settup();
  OnFrost.Raise(settup.FrostDuration);
  Runtime::Current().FindAll(_enemies);
  for (Enemy* enemy : _enemies) enemy->Frosting(settup.FrostProcessSpeed);
  _enemies.clear();
  _coroutine = StartRoutine(Ufrosting(settup.FrostDuration));
}

void FrostManager::StopUnfrost() {
  if (_coroutine.IsNone()) return;
  StopRoutine(_coroutine);
  _coroutine = {};
}

Routine FrostManager::Ufrosting(float duration) {
  co_await WaitSeconds{duration};
  Runtime::Current().FindAll(_enemies);
  _boobleSort->BubbleSort(_enemies, Object()->Position());
  StartRoutine(GradientUnfrost());
}

Routine FrostManager::GradientUnfrost() {
  // This sweep's own order: a later freeze fills _enemies anew without changing it. Refs, so a
  // unit destroyed with its scene meanwhile is skipped rather than touched.
  std::vector<Ref<Enemy>> enemies(_enemies.begin(), _enemies.end());
  _enemies.clear();
  for (const Ref<Enemy>& ref : enemies) {
    Enemy* enemy = ref.Get();
    // Units killed or back at the keep since the search are in their pool: no thaw, no gap.
    if (!enemy || !enemy->Object()->ActiveInHierarchy()) continue;
    OnThaw.Raise();
    enemy->Unfrosting();
    co_await WaitSeconds{_unfrostGap};
  }
}

CAROM_DECLARE(FrostManager, d) {
  d.Required("_boobleSort", &FrostManager::_boobleSort)
      .Field("_unfrostGap", &FrostManager::_unfrostGap)
      .Field("_frostSettup", &FrostManager::_frostSettup)
      .Field("OnFrost", &FrostManager::OnFrost)
      .Operation("StopUnfrost", &FrostManager::StopUnfrost);
}
