#pragma once
#include "core/Signal.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/physics/RaycastHit.h"
#include "core/render/MeshRenderer.h"
#include "core/render/ParticleEffect.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"

class Enemy;
class Rigidbody;
class Tools;
class TriggerEnemy;
class TriggerTools;

// The launcher's reusable projectile. It rests under its gun; LaunchInit sends it flying in
// straight legs at constant speed, each leg a linear move tween to the wall its ray meets (or
// home, to where the shell was created, when the ray meets none). At every arrival it raises
// OnPointReach, then reflects off the wall while bounces remain, or heads home once they are used
// up (reflecting once more when a wall not tagged "catcher" blocks the way home). Enemies entering
// its enemy trigger take one point of damage each entry; tools entering its tool trigger are set
// off. Returned ends the flight and puts it back at rest. No physics forces: the rigid body only
// makes the catcher triggers see it.
class Shell : public Component {
  CAROM_COMPONENT(Shell)
 public:
  // Raised with the shell's position at every arrival and every tool hit. Lives for the program
  // run and is never cleared.
  static inline Signal<Vec3> OnPointReach;

  // Does nothing; the gun calls it just before LaunchInit.
  void Activate() {}
  // Starts a flight along `direction` (used as given for the first leg) at `speed` units a second
  // with `bounceCount` arrivals before it turns home (0 or less behaves like 1).
  virtual void LaunchInit(Vec3 direction, float speed, int bounceCount);
  // The enemy trigger off and the shell back at local (0, 0, 0) under its parent.
  void Deactivate();
  void ShowVisual(bool isShow);
  // Ends a flight at once: no completion of the running leg, so no further OnPointReach.
  virtual void Returned();

  // Run-time state, for the launcher, scenes and tests.
  bool IsLaunch() const { return _isLaunch; }
  int BouceCount() const { return _bouceCount; }
  // Arrivals at walls on this flight so far.
  int Bounced() const { return _bounced; }
  float Speed() const { return _speed; }
  Vec3 Direction() const { return _direction; }
  Vec3 Origin() const { return _origin; }
  Quat StartRot() const { return _startRot; }
  const RaycastHit& HitRay() const { return hitRay; }
  const Tween& MoveTweener() const { return _moveTweener; }
  const Tween& RatoteTweener() const { return _ratoteTweener; }
  ParticleEffect* TrailEffect() const { return _trailEffect.Get(); }
  TriggerEnemy* EnemyTrigger() const;
  TriggerTools* ToolsTrigger() const;
  MeshRenderer* Mesh() const { return _meshRenderer.Get(); }

 protected:
  void HandleCreate() override;
  void HandleEnable() override;
  void HandleStart() override;
  void HandleUpdate() override;
  void HandleDestroy() override;

 private:
  void Moving();
  void NewMoveDirection();
  void KillEnemy(Enemy* enemy);
  void UseTool(Tools* tool);

  // Scene fields.
  Ref<TriggerEnemy> _triggerEnemy;
  Ref<TriggerTools> _triggerTools;
  Ref<MeshRenderer> _meshRenderer;
  Ref<ParticleEffect> _trailEffectPrefab;  // a template's effect; may be unset
  Ref<ParticleEffect> _trailEffect;
  Ref<SceneObject> _trailPos;
  int _wallLayer = 0;  // layer mask of the walls the flight's rays hit
  bool _isRotatable = false;
  float _rotateSpeed = 1.0f;  // seconds per spin step
  bool _isLookAt = false;
  Vec3 _rotate{0, 360, 0};

  // Run-time state.
  Tween _ratoteTweener;
  Ref<Rigidbody> _rigidbody;
  Vec3 _origin;
  Vec3 _direction;
  float _speed = 0;
  int _bouceCount = 0;
  int _bounced = 0;
  bool _isLaunch = false;
  Quat _startRot;
  ScopedConnection _onEnemyTrigger, _onToolTrigger;
  Tween _moveTweener;
  RaycastHit hitRay;
};
