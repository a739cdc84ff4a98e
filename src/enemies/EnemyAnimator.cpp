#include "enemies/EnemyAnimator.h"

#include "core/render/Animator.h"

void EnemyAnimator::SetBahaviour(int hp) {
  switch (hp) {
    case 1: _runType = "Run"; break;
    case 2: _runType = "RunMid"; break;
    case 3: _runType = "RunBig"; break;
    default: break;
  }
}

void EnemyAnimator::Run() { _animator->SetTrigger(_runType); }

void EnemyAnimator::SetRunSpeed(float speed) { _animator->SetFloat("RunSpeed", speed); }
