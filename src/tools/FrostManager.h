#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class BoobleSort;
class Enemy;
class FrostSettup;

// Carries out the frost bomb. When any frost bomb goes off it raises OnFrost with the freeze's
// duration (the spawner pauses on it), freezes every active enemy, and FrostDuration seconds later
// thaws the enemies then on the field one after another, nearest to this object first,
// _unfrostGap seconds apart. A new freeze during the wait starts the wait afresh (the spawner's
// StopSpawn calls StopUnfrost); a thaw sweep already under way runs to its end.
class FrostManager : public Component {
  CAROM_COMPONENT(FrostManager)
 public:
  // Raised as each unit thaws, whichever freeze controller thaws it; lives for the program run.
  static inline Signal<> OnThaw;

  // Raised at each freeze with FrostDuration.
  Signal<float> OnFrost;

  // Cancels the pending wait before a thaw, if any; a thaw sweep that has begun goes on.
  void StopUnfrost();

 protected:
  void HandleCreate() override;

 private:
  // Scene fields.
  Ref<::BoobleSort> _boobleSort;
  float _unfrostGap = 0;
  TableRef<FrostSettup> _frostSettup;

  void FrostingAll();
  Routine Ufrosting(float duration);
  Routine GradientUnfrost();
  const FrostSettup& Settup() const;

  std::vector<Enemy*> _enemies;
  RoutineHandle _coroutine;
  ScopedConnection _onFrosted;
};
