/*
 * Flies the shell as a chain of straight tweened legs. LaunchInit stores the flight state and
 * calls Moving, which casts a ray for the next wall and tweens to it; on arrival the point is
 * announced, NewMoveDirection picks a new direction and Moving runs again. The chain has no end of
 * its own: Returned or HandleDestroy stops it by killing the tween. Enemy and tool contacts arrive
 * separately through the two triggers.
 */
#include "shell/Shell.h"

#include "core/physics/Rigidbody.h"
#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"
#include "core/scene/Time.h"
#include "core/tween/Tweens.h"
#include "services/HapticPlayer.h"
#include "shell/ShellPath.h"
#include "shell/TriggerEnemy.h"
#include "shell/TriggerTools.h"

CAROM_DECLARE(Shell, d) {
  d.Field("_triggerEnemy", &Shell::_triggerEnemy)
      .Field("_triggerTools", &Shell::_triggerTools)
      .Required("_meshRenderer", &Shell::_meshRenderer)
      .Field("_trailEffectPrefab", &Shell::_trailEffectPrefab)
      .Field("_trailEffect", &Shell::_trailEffect)
      .Required("_trailPos", &Shell::_trailPos)
      .Field("_wallLayer", &Shell::_wallLayer)
      .Field("_isRotatable", &Shell::_isRotatable)
      .Field("_rotateSpeed", &Shell::_rotateSpeed)
      .Field("_isLookAt", &Shell::_isLookAt)
      .Field("_rotate", &Shell::_rotate)
      .Operation("Activate", &Shell::Activate)
      .Operation("Deactivate", &Shell::Deactivate)
      .Operation("ShowVisual", &Shell::ShowVisual)
      .Operation("Returned", &Shell::Returned);
}

TriggerEnemy* Shell::EnemyTrigger() const { return _triggerEnemy.Get(); }
TriggerTools* Shell::ToolsTrigger() const { return _triggerTools.Get(); }

void Shell::HandleCreate() {
  _onEnemyTrigger = _triggerEnemy->OnTrigger.Subscribe(this, &Shell::KillEnemy);
  _onToolTrigger = _triggerTools->OnTrigger.Subscribe(this, &Shell::UseTool);
  // The position at creation is the target of a leg that hits no wall, and it also feeds the
  // choice of the next direction.
  _origin = Object()->Position();
  _rigidbody = Object()->GetComponent<Rigidbody>();
}

void Shell::HandleEnable() { _startRot = Object()->Rotation(); }

void Shell::HandleStart() {
  if (!_trailEffect && _trailEffectPrefab) _trailEffect = Runtime::Current().Instantiate(*_trailEffectPrefab);
  Deactivate();
}

void Shell::LaunchInit(Vec3 direction, float speed, int bounceCount) {
  if (_isRotatable) {
    SceneObject* mesh = _meshRenderer->Object();
    // Loops without end, so it has to be killed when the flight is over.
    _ratoteTweener = Tweens::LocalRotateBy(mesh, _rotate, _rotateSpeed)
                         .SetLoops(-1, LoopType::Incremental)
                         .SetEase(Ease::Linear)
                         .SetLink(mesh);
  }
  _speed = speed;
  _bouceCount = bounceCount;
  _bounced = 0;
  _direction = direction;
  _triggerEnemy->Object()->SetActive(true);
  _isLaunch = true;
  if (ParticleEffect* trail = _trailEffect.Get()) trail->Play();
  // Comes last because it reads the direction and speed stored above.
  Moving();
}

void Shell::Moving() {
  const Vec3 from = Object()->Position();
  // Kept in a member because NewMoveDirection needs this hit after the leg has finished.
  hitRay = ShellPath::CastLeg(from, _direction, _wallLayer);
  Vec3 target;
  float length;
  if (hitRay.HasHit()) {
    target = hitRay.Point;
    length = hitRay.Distance;
  } else {
    target = _origin;
    length = Vec3::Distance(from, _origin);
  }
  // A zero speed would never arrive; the leg then completes at once instead of dividing by 0.
  const float duration = _speed > 0 ? length / _speed : 0.0f;
  // Duration is distance over speed, so with linear easing the pace is the same on short and long
  // legs: 12 units at speed 6 take 2 seconds.
  _moveTweener = Tweens::Move(Object(), target, duration)
                     .SetEase(Ease::Linear)
                     .SetLink(Object())
                     .OnComplete([this] {
                       OnPointReach.Raise(Object()->Position());
                       NewMoveDirection();
                     });
}

void Shell::NewMoveDirection() {
  // Lowered before the call, so NextDirection sees the bounces left after this one: a launch with
  // 3 passes 2 at the first wall, while _bounced becomes 1.
  --_bouceCount;
  ++_bounced;
  _direction = ShellPath::NextDirection(_direction, hitRay, Object()->Position(), _origin, _bouceCount, _wallLayer);
  Moving();
}

void Shell::HandleUpdate() {
  if (_isLookAt && _isLaunch) {
    // The turn follows frame time: a 0.016 s frame covers 0.32 of the way, and from 0.05 s on the
    // cap at 1 turns the shell fully.
    float t = 20.0f * Time::DeltaTime();
    if (t > 1.0f) t = 1.0f;
    Object()->SetRotation(Quat::Nlerp(Object()->Rotation(), Quat::LookRotation(_direction.Normalized()), t));
  }
  if (_isLaunch)
    if (ParticleEffect* trail = _trailEffect.Get()) trail->Object()->SetPosition(_trailPos->Position());
}

namespace {
// Before the scene's vibration switch has made its player (or in a scene without one) a contact
// vibrates nothing; the contact itself still counts.
void VibrateSelection() {
  if (HapticPlayer* player = HapticPlayer::Instance) player->Selection();
}
}  // namespace

void Shell::KillEnemy(Enemy* enemy) {
  VibrateSelection();
  // Passes the number of legs completed since launch, so a hit before the first wall passes 0.
  enemy->TakeShellHit(_bounced);
}

void Shell::UseTool(Tools* tool) {
  VibrateSelection();
  // Raises the same signal as a wall arrival, so its listeners respond to tool contacts too.
  OnPointReach.Raise(Object()->Position());
  tool->UseTool();
}

void Shell::Deactivate() {
  _triggerEnemy->Object()->SetActive(false);
  Object()->SetLocalPosition(Vec3::Zero());
}

void Shell::ShowVisual(bool isShow) { _meshRenderer->SetEnabled(isShow); }

void Shell::Returned() {
  _isLaunch = false;
  if (ParticleEffect* trail = _trailEffect.Get()) trail->Stop();
  // Killed before Deactivate resets the position, otherwise the running leg would pull the shell
  // away again.
  _moveTweener.Kill();
  _ratoteTweener.Kill();
  Deactivate();
  if (_isRotatable) _meshRenderer->Object()->SetRotation(_startRot);
}

void Shell::HandleDestroy() {
  // The completion callback holds a bare this, so the leg must not outlive the shell.
  _moveTweener.Kill();
  _ratoteTweener.Kill();
}
