/*
 * Chooses the trigger for a unit's run and fires it; SetBahaviour has to come before Run, which
 * sends whatever _runType holds.
 */
#include "enemies/EnemyAnimator.h"

#include "core/render/Animator.h"
#include "core/registry/Declare.h"

void EnemyAnimator::SetBahaviour(int hp) {
  if (!_runTrigger.empty()) {
    _runType = _runTrigger;
    return;
  }
  switch (hp) {
    case 1: _runType = "Run"; break;
    case 2: _runType = "RunMid"; break;
    case 3: _runType = "RunBig"; break;
    // A unit with 4 or more hit points needs its own _runTrigger, since a fresh component would
    // otherwise keep an empty _runType.
    default: break;
  }
}

void EnemyAnimator::Run() { _animator->SetTrigger(_runType); }

void EnemyAnimator::SetRunSpeed(float speed) { _animator->SetFloat("RunSpeed", speed); }

CAROM_DECLARE(EnemyAnimator, d) {
  d.Required("_animator", &EnemyAnimator::_animator)
      .Field("_runTrigger", &EnemyAnimator::_runTrigger)
      .Operation("SetBahaviour", &EnemyAnimator::SetBahaviour)
      .Operation("Run", &EnemyAnimator::Run)
      .Operation("SetRunSpeed", &EnemyAnimator::SetRunSpeed);
}
