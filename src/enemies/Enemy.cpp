/*
 * Runs one pooled unit through repeated lives. HandleCreate records the template's hit points and
 * agent speed once, and each Initial restores the unit from those records before sending it to the
 * keep. Damage arrives through TakeDamage, directly or by way of TakeShellHit, and ends in Dead,
 * whose OnDead listeners may hand the unit back to its pool at once. Freezing and thawing drive
 * the same three values (blend shape, agent speed, run speed) that the reset puts back, so one
 * kept tween handle, _tweener, is killed wherever a life or a freeze ends.
 */
#include "enemies/Enemy.h"

#include <cstdio>
#include <string>

#include "core/math/Quat.h"
#include "core/navigation/NavMeshAgent.h"
#include "core/physics/BoxCollider.h"
#include "core/render/Material.h"
#include "core/render/ParticleEffect.h"
#include "core/render/SkinnedMeshRenderer.h"
#include "core/scene/Runtime.h"
#include "core/tween/Tweens.h"
#include "enemies/EnemyAnimator.h"
#include "enemies/HitPointBar.h"
#include "services/PoolObject.h"
#include "core/registry/Declare.h"
#include "core/registry/FieldError.h"

namespace {
// "%g" keeps the error text short: 0 prints as "0", where std::to_string would give "0.000000".
std::string FieldNumber(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}
}  // namespace

void Enemy::HandleCreate() {
  // Must be taken before any hit: _hitPoints still holds the template's value here and counts down
  // later, while _enemyType stays as the full amount for every later life.
  _enemyType = _hitPoints;
  // Taken before any freeze can lower the agent's speed; resets and freezes both start from this
  // value.
  _normalSpeed = _navMeshAgent->Speed;
  // Copies of one template share a material: the flash needs this unit's own.
  if (SkinnedMeshRenderer* body = _skinnedMeshRendererBody.Get()) {
    body->MakeOwnMaterial();
    _mainMaterial = body->SharedMaterial();
  }
}

void Enemy::Initial(BoxCollider* target, SceneObject* hpBarParent) {
  // The reset comes before the new bar and the new destination, so neither meets a unit that is
  // still stopped or slowed from its last life.
  ReserParams();
  if (HitPointBar* barTemplate = _hitPointBarPrefab.Get()) {
    HitPointBar* bar = Runtime::Current().Instantiate(*barTemplate, hpBarParent);
    _hpBar = bar;
    bar->SetMaxPoints(_enemyType);
    bar->SetTarget(_hpBarTarget.Get());
  }
  if (!target) throw MissingReferenceError("Enemy.Initial: the base area is not set");
  // Depends on where the unit stands now, so the caller has to place it before calling Initial.
  // Units spawned at different spots can therefore head for different points of the keep.
  _targetPosition = target->ClosestPoint(Object()->Position());
  _navMeshAgent->SetDestination(_targetPosition);
}

void Enemy::ReserParams() {
  // A unit that reached the keep mid-freeze comes back from the pool with its frost tween still on.
  _tweener.Kill();
  _hitPoints = _enemyType;
  _navMeshAgent->IsStopped = false;
  Object()->SetRotation(Quat::Euler(0, 180, 0));
  // Has to precede Run below, which fires whatever trigger was chosen last.
  _enemyAnimator->SetBahaviour(_enemyType);
  ResetSpedParams();
  _enemyAnimator->Run();
}

void Enemy::ResetSpedParams() {
  _skinnedMeshRenderer->SetBlendShapeWeight(0, 100);
  _enemyAnimator->SetRunSpeed(1);
  _navMeshAgent->Speed = _normalSpeed;
}

// OnHit goes out before the hit point is taken, so its listeners run ahead of a possible death. A
// unit with 3 hit points goes 3, 2, 1 and dies on the third call.
void Enemy::TakeDamage() {
  OnHit.Raise();
  _hitPoints -= 1;
  if (HitPointBar* bar = _hpBar.Get()) {
    bar->Show();
    bar->Decrease(_hitPoints);
    ImpactEffectLaunch();
    EmissionUp();
  }
  // Kept as the last step: an OnDead listener may return the unit to its pool within this call, so
  // nothing after it should touch the unit.
  if (_hitPoints <= 0) Dead();
}

void Enemy::TakeShellHit(int bounces) {
  // A glancing shot returns before TakeDamage, so OnHit is not raised and no hit point is lost.
  // With bounces at 1 or more, armour makes no difference.
  if (_armoured && bounces < 1) {
    if (_hitImpactPS) ImpactEffectLaunch();
    OnGlance.Raise(this);
    return;
  }
  TakeDamage();
}

void Enemy::Dead() {
  if (HitPointBar* bar = _hpBar.Get()) {
    bar->Delete();
    // Cleared so that a unit lying in the pool holds no bar; the next Initial creates a fresh one.
    _hpBar = nullptr;
  }
  // Stopped before OnDead, because a freeze still running would go on changing the speed of a unit
  // already back in its pool.
  _tweener.Kill();
  OnDead.Raise(this);
}

void Enemy::ImpactEffectLaunch() {
  // Created on the first use and then replayed, also in later lives. It is parented to the unit,
  // so it needs placing at the impact point only once.
  if (!_impactEffect) {
    _impactEffect = Runtime::Current().Instantiate(*_hitImpactPS, Object());
    _impactEffect->Object()->SetPosition(_hitImpactPS_Point->Position());
  }
  _impactEffect->Play();
}

void Enemy::SetEmission(float v) {
  if (!_mainMaterial) throw MissingReferenceError("Enemy.EmissionUp: the unit has no body material");
  // Equal red, green and blue make the flash a grey level, from black at 0 to white at 1.
  _mainMaterial->SetColor("_Emission", Colour{v, v, v, 1});
}

void Enemy::EmissionUp() {
  // Linked to the unit: the flash calls into it, so it must not outlive it.
  SceneObject* self = Object();
  // From supplies the start value, so no getter is passed. The fade back is started by the first
  // tween's completion, which keeps the two from writing the emission at the same time.
  Tweens::To(nullptr, [this](float v) { SetEmission(v); }, 1.0f, 0.1f)
      .From(0.0f)
      .SetLink(self)
      .OnComplete([this, self] {
        Tweens::To(nullptr, [this](float v) { SetEmission(v); }, 0.0f, 0.1f).From(1.0f).SetLink(self);
      });
}

void Enemy::Frosting(float processDur) {
  // The new freeze, from 100, replaces the last one: only the latest tween is kept, so one left
  // running would outlive a kill (which ends only the kept one) and stop the unit again in its
  // next life from the pool.
  _tweener.Kill();
  _tweener = Tweens::To(
                 nullptr,
                 [this](float v) {
                   _skinnedMeshRenderer->SetBlendShapeWeight(0, v);
                   // v falls from 100 to 0 while t rises from 0 to 1. With a normal speed of 3.5
                   // and v at 40, t is 0.6, the agent moves at 1.4 and the run animation plays at
                   // 0.4.
                   const float t = 1.0f - v / 100.0f;
                   _navMeshAgent->Speed = _normalSpeed + (0.0f - _normalSpeed) * t;
                   _enemyAnimator->SetRunSpeed(1.0f - t);
                 },
                 0.0f, processDur)
                 .From(100.0f)
                 .SetLink(Object());
}

void Enemy::Unfrosting() {
  ResetSpedParams();
  // Built on the first thaw and reused afterwards, like the impact effect.
  if (!_unfrostEffect) {
    _unfrostEffect = Runtime::Current().Instantiate(*_unfrostPS, Object());
    _unfrostEffect->Object()->SetPosition(_unfrostPS_Point->Position());
  }
  _unfrostEffect->Play();
}

Vec3 Enemy::EffectPoint() const { return _unfrostPS_Point->Position(); }
PoolObject* Enemy::PoolObj() const { return _poolObject.Get(); }
PoolObject* Enemy::SplatEffectPrefab() const { return _splatEffectPrefab.Get(); }
HitPointBar* Enemy::HpBar() const { return _hpBar.Get(); }
ParticleEffect* Enemy::ImpactEffect() const { return _impactEffect.Get(); }
ParticleEffect* Enemy::UnfrostEffect() const { return _unfrostEffect.Get(); }

NavMeshAgent* Enemy::Agent() const { return _navMeshAgent.Get(); }

const std::string& Enemy::KindName() const {
  // A pooled copy carries its pool's name, which is its kind's; a template, its own name.
  if (PoolObject* marker = _poolObject.Get(); marker && !marker->Name().empty()) return marker->Name();
  return Object()->Name();
}

CAROM_DECLARE(Enemy, d) {
  d.Setter<float>("_speed",
                  [](Enemy& e, float v) {
                    // Written as !(v > 0) rather than v <= 0 so that NaN is refused too.
                    if (!(v > 0)) throw FieldError("a kind's speed must be above 0, got " + FieldNumber(v));
                    e._speed = v;
                  })
      .Required("_navMeshAgent", &Enemy::_navMeshAgent)
      .Field("_poolObject", &Enemy::_poolObject)
      .Required("_enemyAnimator", &Enemy::_enemyAnimator)
      .Required("_skinnedMeshRenderer", &Enemy::_skinnedMeshRenderer)
      .Field("_skinnedMeshRendererBody", &Enemy::_skinnedMeshRendererBody)
      .Field("_splatEffectName", &Enemy::_splatEffectName)
      .Field("_blotchEffectScale", &Enemy::_blotchEffectScale)
      .Required("_unfrostPS", &Enemy::_unfrostPS)
      .Required("_unfrostPS_Point", &Enemy::_unfrostPS_Point)
      .Required("_hitImpactPS", &Enemy::_hitImpactPS)
      .Required("_hitImpactPS_Point", &Enemy::_hitImpactPS_Point)
      .Setter<int>("_hitPoints",
                   [](Enemy& e, int v) {
                     if (v < 1) throw FieldError("a kind needs at least 1 hit point, got " + std::to_string(v));
                     e._hitPoints = v;
                   })
      .Field("_hitPointBarPrefab", &Enemy::_hitPointBarPrefab)
      .Field("_hpBarTarget", &Enemy::_hpBarTarget)
      .Field("OnDead", &Enemy::OnDead)
      // A kind's own values beyond the three sized kinds'.
      .Field("_splatEffectPrefab", &Enemy::_splatEffectPrefab)
      .Setter<int>("_points",
                   [](Enemy& e, int v) {
                     // 0 is allowed and means unset: Points() then falls back to the full hit
                     // points.
                     if (v < 0) throw FieldError("points cannot be negative, got " + std::to_string(v));
                     e._points = v;
                   })
      .Setter<int>("_keepDamage",
                   [](Enemy& e, int v) {
                     // 0 is allowed: such a unit can reach the keep without costing it anything.
                     if (v < 0) throw FieldError("the keep damage cannot be negative, got " + std::to_string(v));
                     e._keepDamage = v;
                   })
      .Field("_armoured", &Enemy::_armoured)
      .Field("_hint", &Enemy::_hint)
      .Operation("TakeDamage", &Enemy::TakeDamage)
      .Operation("Dead", &Enemy::Dead)
      .Operation("Frosting", &Enemy::Frosting)
      .Operation("Unfrosting", &Enemy::Unfrosting)
      .Operation("EmissionUp", &Enemy::EmissionUp);
}
