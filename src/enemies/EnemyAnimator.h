#pragma once
#include <string>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class Animator;

// Drives a unit's animator: one run trigger per unit type and the run animation's speed factor.
// A kind may name its own run trigger (_runTrigger); the three sized kinds go by their hit points.
class EnemyAnimator : public Component {
  CAROM_COMPONENT(EnemyAnimator)
 public:
  // _runTrigger when the kind names one; otherwise "Run" for 1, "RunMid" for 2, "RunBig" for 3,
  // and any other value keeps the current trigger.
  void SetBahaviour(int hp);
  // Sets the current run trigger.
  void Run();
  // The animator float "RunSpeed".
  void SetRunSpeed(float speed);

  const std::string& RunType() const { return _runType; }

 private:
  // Scene fields.
  Ref<Animator> _animator;
  std::string _runTrigger;  // the kind's own run state; empty: chosen by hit points

  std::string _runType;
};
