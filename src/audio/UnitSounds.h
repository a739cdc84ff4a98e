#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class Enemy;
class EnemyManager;
class Multiplier;
class Sound;

// The units' sounds: a hit, a semitone higher for each step of the hit multiplier's count (up to
// an octave); a death, lower for bigger units (their points are their size); and at the keep, the
// unit's arrival and the keep's damage together; a shell glancing off an armoured unit, a ring
// of its own.
class UnitSounds : public Component {
  CAROM_COMPONENT(UnitSounds)
 public:
  // The pitch of a hit at a multiplier count, and of a death worth `points`.
  static float HitPitch(int count);
  static float DeathPitch(int points);

 protected:
  void HandleCreate() override;

 private:
  // Scene fields.
  Ref<EnemyManager> _enemyManager;
  Ref<Multiplier> _multiplier;  // may be unset: hits then keep one pitch
  const Sound* _hit = nullptr;
  const Sound* _death = nullptr;
  const Sound* _reachKeep = nullptr;
  const Sound* _keepDamage = nullptr;
  const Sound* _glance = nullptr;  // may be unset: glances are silent

  void Hit();
  void Died(int points);
  void ReachedKeep();
  void Glanced(Enemy* enemy);
  std::vector<ScopedConnection> _subscriptions;
};
