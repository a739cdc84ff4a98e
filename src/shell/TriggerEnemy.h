#pragma once
#include "enemies/Enemy.h"
#include "shell/TriggerBase.h"

// Reports enemies: the shell's damage trigger and the keep's finish line.
class TriggerEnemy : public TriggerBase<Enemy> {
  CAROM_COMPONENT(TriggerEnemy)
 public:
  TriggerEnemy() = default;
  TriggerEnemy(const TriggerEnemy&) = default;
  ~TriggerEnemy() override;
};
