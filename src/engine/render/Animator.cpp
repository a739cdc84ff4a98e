/*
 * Moves a scene object by formula, from the current state's motion, amplitude and phase. Each
 * update passes the frame time to Advance, which moves the phase, goes on to a finished state's
 * Next and calls Pose. Pose writes offsets from a rest transform it captured once, and disabling
 * puts that transform back. Play starts a state from phase zero, whether called directly, by a
 * trigger or on enabling.
 */
#include "core/render/Animator.h"

#include <cmath>
#include <stdexcept>

#include "core/render/Renderer.h"
#include "core/scene/Runtime.h"
#include "core/scene/Time.h"
#include "core/services/Log.h"

const Animator::State* Animator::Find(const std::string& name) const {
  for (const State& s : States)
    if (s.Name == name) return &s;
  return nullptr;
}

SceneObject* Animator::AnimatedObject() const {
  if (SceneObject* t = Target.Get()) return t;
  SceneObject* o = Object();
  return o && o->ChildCount() > 0 ? o->Child(0) : nullptr;
}

void Animator::Play(const std::string& state) {
  for (size_t i = 0; i < States.size(); ++i)
    if (States[i].Name == state) {
      _current = static_cast<int>(i);
      _stateTime = 0;
      _phase = 0;
      return;
    }
  throw std::invalid_argument("Animator on '" + (Object() ? Object()->Path() : std::string("?")) + "' has no state '" + state + "'");
}

// A trigger without a transition is itself taken as a state name. An unknown target is logged here
// and the current state runs on, whereas Play would throw.
void Animator::SetTrigger(const std::string& trigger) {
  auto it = Transitions.find(trigger);
  const std::string& target = it != Transitions.end() ? it->second : trigger;
  if (!Find(target)) {
    Log::Write("Animator: trigger '" + trigger + "' leads to no state");
    return;
  }
  Play(target);
}

void Animator::SetFloat(const std::string& name, float value) { _floats[name] = value; }

float Animator::GetFloat(const std::string& name) const {
  auto it = _floats.find(name);
  return it == _floats.end() ? 0.0f : it->second;
}

const std::string& Animator::CurrentState() const {
  static const std::string none;
  return _current >= 0 && _current < static_cast<int>(States.size()) ? States[_current].Name : none;
}

// Chooses a state only when none is current, so enabling again resumes the old state at its old
// phase.
void Animator::HandleEnable() {
  if (_current < 0 && !States.empty()) {
    const State* s = DefaultState.empty() ? &States.front() : Find(DefaultState);
    if (s) Play(s->Name);
  }
}

void Animator::HandleDisable() {
  // Leave the model at rest rather than mid-motion.
  if (SceneObject* o = AnimatedObject(); o && _restKnown) {
    o->SetLocalPosition(_restPosition);
    o->SetLocalRotation(_restRotation);
    o->SetLocalScale(_restScale);
  }
}

void Animator::HandleUpdate() { Advance(Time::DeltaTime()); }

void Animator::Advance(float dt) {
  if (_current < 0 || _current >= static_cast<int>(States.size())) return;
  const State& s = States[_current];
  float speed = s.Speed;
  if (!s.SpeedParameter.empty()) speed *= GetFloat(s.SpeedParameter);
  _stateTime += dt;
  // Phase counts cycles, not seconds: at speed 2, a dt of 0.25 adds 0.5.
  _phase += dt * speed;
  if (!s.Loop && _phase >= 1.0f) {
    _phase = 1.0f;
    if (!s.Next.empty() && Find(s.Next)) {
      // The end pose is written before Play resets the phase; time beyond the end is not carried
      // into the next state.
      Pose();
      Play(s.Next);
      return;
    }
  }
  Pose();
}

namespace {
bool OnlyDraws(const SceneObject& o) {
  for (const auto& c : o.Components())
    if (!dynamic_cast<const Renderer*>(c.get())) return false;
  for (size_t i = 0; i < o.ChildCount(); ++i)
    if (!OnlyDraws(*o.Child(i))) return false;
  return true;
}
}  // namespace

// Posing may be skipped when the host is undrawn and the subtree holds nothing but renderers,
// since another component might depend on the transforms. The component type checks are repeated
// only when the recorded ids or counts differ; the record starts empty, so the first walk always
// differs.
bool Animator::PoseUnseen(const SceneObject& animated) {
  if (!animated.Host().IsUndrawn() || animated.Id().IsNone()) return false;
  // Compared object by object with the shape last checked, which is made anew on a difference.
  size_t at = 0;
  bool same = true;
  auto visit = [&](auto&& self, const SceneObject& o) -> void {
    const ShapeEntry entry{o.Id(), o.Components().size(), o.ChildCount()};
    if (same && (at >= _checkedShape.size() || !(_checkedShape[at] == entry))) {
      same = false;
      // Keeps the matching prefix: a first difference at entry 2 leaves entries 0 and 1, and the
      // walk appends the rest.
      _checkedShape.resize(at);
    }
    if (!same) _checkedShape.push_back(entry);
    ++at;
    for (size_t i = 0; i < o.ChildCount(); ++i) self(self, *o.Child(i));
  };
  visit(visit, animated);
  if (!same || at != _checkedShape.size()) {
    _checkedShape.resize(at);
    _onlyDraws = OnlyDraws(animated);
  }
  return _onlyDraws;
}

void Animator::Pose() {
  SceneObject* o = AnimatedObject();
  // Skipping loses nothing, because the phase still advances and a pose depends on phase and rest
  // alone.
  if (!o || PoseUnseen(*o)) return;
  // Captured before the first write; taken later, it would include a motion's offset and the model
  // would drift.
  if (!_restKnown) {
    _restPosition = o->LocalPosition();
    _restRotation = o->LocalRotation();
    _restScale = o->LocalScale();
    _restKnown = true;
  }
  const State& s = States[_current];
  const float pi2 = 6.2831853f, a = s.Amplitude;
  // A looping phase of 2.25 gives 0.25, while a finished one-shot holds at 1.
  const float u = s.Loop ? _phase - std::floor(_phase) : std::min(_phase, 1.0f);
  Vec3 pos = _restPosition;
  Quat rot = _restRotation;
  Vec3 scale = _restScale;
  switch (s.Kind) {
    case Motion::None:
      break;
    case Motion::Bob: {
      // The absolute value lifts the model twice a cycle, at u 0.25 and 0.75, while the signed
      // sine below tilts it to opposite sides.
      float step = std::fabs(std::sin(u * pi2));
      pos.y += 0.12f * a * step;
      rot = _restRotation * Quat::Euler(8 * a, 0, 7 * a * std::sin(u * pi2));
      break;
    }
    case Motion::Sway:
      rot = _restRotation * Quat::Euler(0, 0, 4 * a * std::sin(u * pi2));
      scale = Vec3::Scale(_restScale, {1, 1 + 0.03f * a * std::sin(u * pi2 * 2), 1});
      break;
    case Motion::Recoil: {
      // Sharp kick in the first fifth, ease back over the rest.
      float k = u < 0.2f ? u / 0.2f : 1.0f - (u - 0.2f) / 0.8f;
      // Smoothstep softens both ends: 0.25 becomes about 0.16, while 0, 0.5 and 1 stay put.
      k = k * k * (3 - 2 * k);
      pos.z -= 0.25f * a * k;
      rot = _restRotation * Quat::Euler(-12 * a * k, 0, 0);
      break;
    }
    case Motion::Load: {
      // Full at two thirds of the cycle and then held, so unlike Recoil this ends away from rest.
      float k = std::min(1.0f, u * 1.5f);
      k = k * k * (3 - 2 * k);
      pos.z -= 0.15f * a * k;
      scale = Vec3::Scale(_restScale, {1 + 0.05f * a * k, 1 - 0.05f * a * k, 1});
      break;
    }
    case Motion::Spin:
      rot = _restRotation * Quat::Euler(0, 360 * u, 0);
      break;
    case Motion::Pulse: {
      float k = 1 + 0.1f * a * std::sin(u * pi2);
      scale = _restScale * k;
      break;
    }
  }
  // All three are written for every motion, which clears whatever the previous state had offset.
  o->SetLocalPosition(pos);
  o->SetLocalRotation(rot);
  o->SetLocalScale(scale);
}
