#pragma once
#include <string>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class Animator;

// Drives a unit's animator: one run trigger per unit type and the run animation's speed factor.
class EnemyAnimator : public Component {
  CAROM_COMPONENT(EnemyAnimator)
 public:
  // "Run" for 1, "RunMid" for 2, "RunBig" for 3; any other value keeps the current trigger.
  void SetBahaviour(int hp);
  // Sets the current run trigger.
  void Run();
  // The animator float "RunSpeed".
  void SetRunSpeed(float speed);

  const std::string& RunType() const { return _runType; }

 private:
  // Scene fields.
  Ref<Animator> _animator;

  std::string _runType;
};
