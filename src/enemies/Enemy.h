#pragma once
#include <memory>
#include <string>

#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"

class BoxCollider;
class EnemyAnimator;
class HitPointBar;
class Material;
class NavMeshAgent;
class ParticleEffect;
class PoolObject;
class SkinnedMeshRenderer;

// One walking unit, a pooled copy of its size's template. The spawner takes it from the pool,
// subscribes to OnDead and calls Initial, which resets it and sends it walking to the keep. Each
// TakeDamage costs one hit point and raises the class-wide OnHit; at zero the unit raises OnDead
// (the spawner then returns it to its pool in the same call). Its full hit points, set in the
// template, double as its type: 1 small, 2 mid, 3 big.
//
// Units with a hit-point bar template also show the bar, play the impact effect and flash the
// body's own material ("_Emission") on every hit; units without one only count the hit.
class Enemy : public Component {
  CAROM_COMPONENT(Enemy)
 public:
  // Raised at every hit on any unit; lives for the whole program run.
  static inline Signal<> OnHit;
  // Raised with the unit when it dies.
  Signal<Enemy*> OnDead;
  // Raised when a shell glances off an armoured unit: a hit that did no damage. Lives for the
  // whole program run.
  static inline Signal<Enemy*> OnGlance;

  // Resets the unit and walks it to the point of `target` nearest to it; a new bar copy goes
  // under `hpBarParent`. Called by the spawner right after taking it from the pool.
  void Initial(BoxCollider* target, SceneObject* hpBarParent);
  // One hit (the shell, a barrel blast). Kills the unit when its hit points reach 0 or less.
  void TakeDamage();
  // The shell passing through, after `bounces` arrivals at walls on this flight: a hit, except
  // that an armoured unit is hurt only by a shell that has bounced; a straight shot glances off
  // (OnGlance, the impact effect, no damage).
  void TakeShellHit(int bounces);
  // Kills at once: removes the bar, kills the frost tween, raises OnDead.
  void Dead();
  // Slows the unit to a stop over processDur seconds (blend shape, agent speed, run speed),
  // always from the normal look and speed; a freeze still running is replaced.
  void Frosting(float processDur);
  // Normal speed and look again, and the thaw effect.
  void Unfrosting();
  // The hit flash: "_Emission" 0 -> 1 -> 0 over 0.1 s each way.
  void EmissionUp();

  Vec3 EffectPoint() const;
  const std::string& SplatEffectName() const { return _splatEffectName; }
  // The template of the kind's splat, pooled under SplatEffectName when no pool has that name.
  PoolObject* SplatEffectPrefab() const;
  PoolObject* PoolObj() const;
  int EnemyType() const { return _enemyType; }
  // What a kill adds to the wave bar: the kind's own points, or its full hit points when unset.
  int Points() const { return _points > 0 ? _points : _enemyType; }
  // Hit points the keep loses when this unit reaches it.
  int KeepDamage() const { return _keepDamage; }
  bool IsArmoured() const { return _armoured; }
  // Shown once per player, the first time a unit of this kind walks on; empty: no hint.
  const std::string& Hint() const { return _hint; }
  // The kind's name: the name of its template (and of its pool).
  const std::string& KindName() const;
  float BlotchEffectScale() const { return _blotchEffectScale; }

  // Run-time state, for the HUD and tests.
  int HitPoints() const { return _hitPoints; }
  NavMeshAgent* Agent() const;
  float NormalSpeed() const { return _normalSpeed; }
  Vec3 TargetPosition() const { return _targetPosition; }
  HitPointBar* HpBar() const;
  Material* MainMaterial() const { return _mainMaterial.get(); }
  ParticleEffect* ImpactEffect() const;
  ParticleEffect* UnfrostEffect() const;
  const Tween& FrostTween() const { return _tweener; }

 protected:
  void HandleCreate() override;

 private:
  // Scene fields (set in the unit's template).
  float _speed = 3.5f;  // editor copy of the agent's speed; the agent's own speed rules at run time
  Ref<NavMeshAgent> _navMeshAgent;
  Ref<PoolObject> _poolObject;
  Ref<EnemyAnimator> _enemyAnimator;
  Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;      // blend shape 0: 100 normal, 0 frozen
  Ref<SkinnedMeshRenderer> _skinnedMeshRendererBody;  // flashes on a hit; may be unset
  std::string _splatEffectName;
  Ref<PoolObject> _splatEffectPrefab;  // may be unset when a scene already pools the splat
  float _blotchEffectScale = 1.0f;
  Ref<ParticleEffect> _unfrostPS;
  Ref<SceneObject> _unfrostPS_Point;
  Ref<ParticleEffect> _hitImpactPS;
  Ref<SceneObject> _hitImpactPS_Point;
  int _hitPoints = 1;  // the template's value is the unit's full hit points
  // The floating bar's template; unset: no bar, no impact effect, no flash.
  Ref<HitPointBar> _hitPointBarPrefab;
  Ref<SceneObject> _hpBarTarget;
  int _points = 0;      // 0: worth its full hit points
  int _keepDamage = 1;
  bool _armoured = false;
  std::string _hint;

  void ReserParams();
  void ResetSpedParams();
  void ImpactEffectLaunch();
  void SetEmission(float v);

  Ref<ParticleEffect> _unfrostEffect;
  Ref<ParticleEffect> _impactEffect;
  float _normalSpeed = 0;
  Ref<HitPointBar> _hpBar;
  int _enemyType = 0;
  Vec3 _targetPosition;
  Tween _tweener;
  std::shared_ptr<Material> _mainMaterial;
};
