/*
 * Turns enemy events into sound: once created, the component acts only when a signal is raised,
 * and the hit and death handlers work out a playback speed before playing.
 */
#include "audio/UnitSounds.h"

#include <algorithm>
#include <cmath>

#include "core/audio/Audio.h"
#include "core/registry/Declare.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "hud/Multiplier.h"

CAROM_DECLARE(UnitSounds, d) {
  d.Field("_enemyManager", &UnitSounds::_enemyManager)
      .Field("_multiplier", &UnitSounds::_multiplier)
      .Field("_hit", &UnitSounds::_hit)
      .Field("_death", &UnitSounds::_death)
      .Field("_reachKeep", &UnitSounds::_reachKeep)
      .Field("_keepDamage", &UnitSounds::_keepDamage)
      .Field("_glance", &UnitSounds::_glance);
}

// Each step multiplies the speed by 2^(1/12): a count of 1 or less gives 1, 4 gives 2^(3/12),
// about 1.19, and 13 or more stays at 2.
float UnitSounds::HitPitch(int count) { return std::exp2(static_cast<float>(std::clamp(count - 1, 0, 12)) / 12.0f); }
// Three semitones down per point above 1: 2 points give about 0.84, 5 or more give 0.5.
float UnitSounds::DeathPitch(int points) { return std::exp2(-static_cast<float>(std::clamp(points - 1, 0, 4)) * 3.0f / 12.0f); }

// _enemyManager must be set by now. Enemy's signals are class-wide, so the held connections take
// these subscribers off when the component goes.
void UnitSounds::HandleCreate() {
  _subscriptions.emplace_back(Enemy::OnHit.Subscribe(this, &UnitSounds::Hit));
  _subscriptions.emplace_back(Enemy::OnGlance.Subscribe(this, &UnitSounds::Glanced));
  EnemyManager& enemies = *_enemyManager;
  _subscriptions.emplace_back(enemies.OnEncreasePoints.Subscribe(this, &UnitSounds::Died));
  _subscriptions.emplace_back(enemies.OnEnemyReachFinish.Subscribe(this, &UnitSounds::ReachedKeep));
}

void UnitSounds::Hit() {
  const Multiplier* m = _multiplier.Get();
  Audio::Play(_hit, {1.0f, HitPitch(m ? m->Count() : 1), 0.0f});
}

void UnitSounds::Died(int points) { Audio::Play(_death, {1.0f, DeathPitch(points), 0.0f}); }

void UnitSounds::ReachedKeep() {
  Audio::Play(_reachKeep);
  Audio::Play(_keepDamage);
}

void UnitSounds::Glanced(Enemy*) { Audio::Play(_glance); }
