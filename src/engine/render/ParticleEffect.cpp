/*
 * Runs a particle effect on the CPU and hands its live particles to a draw list as billboards.
 * Play sizes the pool and starts the clock, each update advances Simulate, which calls Emit for
 * due bursts and the steady rate, then ages and moves what lives. Live particles fill the first
 * _alive slots of _pool, in no lasting order.
 */
#include "core/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "core/render/DrawList.h"
#include "core/render/Picture.h"
#include "core/scene/Runtime.h"
#include "core/scene/Time.h"

float ParticleEffect::Random01() {
  // xorshift32: cheap, and the effect's own.
  _rng ^= _rng << 13;
  // A zero state would stay zero for good, so Play seeds it first. The top 24 bits scaled by 2^-24
  // give a value from 0 up to but not including 1.
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  return (_rng >> 8) * (1.0f / 16777216.0f);
}

void ParticleEffect::Play() {
  if (_pool.size() < static_cast<size_t>(std::max(0, MaxParticles))) _pool.resize(static_cast<size_t>(std::max(0, MaxParticles)));
  if (_rng == 0) _rng = Seed ? Seed : 1;
  _time = 0;
  _rateAccumulator = 0;
  _nextBurst = 0;
  _playing = _emitting = true;
  // Simulate stops at the first burst still in the future, so bursts must be in time order. The
  // zero step below then fires those due at time 0.
  std::sort(Bursts.begin(), Bursts.end(), [](const Burst& a, const Burst& b) { return a.Time < b.Time; });
  Simulate(0);
}

// Live particles play out; Simulate clears _playing once the last one dies.
void ParticleEffect::Stop() { _emitting = false; }

void ParticleEffect::Clear() {
  _alive = 0;
  if (!_emitting) _playing = false;
}

void ParticleEffect::HandleEnable() {
  if (PlayOnEnable) Play();
}

void ParticleEffect::HandleUpdate() {
  if (_playing) Simulate(Time::DeltaTime());
}

void ParticleEffect::Emit(int count) {
  const SceneObject* o = Object();
  if (o && o->Host().IsUndrawn()) {
    // Unseen particles need only their lives, from the same draws.
    for (int i = 0; i < count && _alive < _pool.size(); ++i) {
      // Stands for the height, angle, radius and speed draws below, so the lifetime draw gets the
      // same number either way.
      for (int draw = 0; draw < 4; ++draw) Random01();
      Particle& p = _pool[_alive++];
      p.Age = 0;
      p.Life = std::max(0.01f, Lifetime * (1.0f - LifetimeRandomness * Random01()));
    }
    return;
  }
  const Quat rotation = WorldSpace && o ? o->Rotation() : Quat::Identity();
  const Vec3 origin = WorldSpace && o ? o->Position() : Vec3::Zero();
  const float spread = std::clamp(SpreadAngle, 0.0f, 180.0f) * 3.14159265f / 180.0f;
  for (int i = 0; i < count && _alive < _pool.size(); ++i) {
    // A direction in the cone around up: uniform in the cap's height, then around.
    float cosMin = std::cos(spread);
    float h = 1.0f - Random01() * (1.0f - cosMin);
    float r = std::sqrt(std::max(0.0f, 1.0f - h * h));
    float a = Random01() * 6.2831853f;
    Vec3 dir{r * std::cos(a), h, r * std::sin(a)};
    Particle& p = _pool[_alive++];
    p.Position = origin + rotation * (dir * (EmitRadius * Random01()));
    p.Velocity = rotation * dir * (Speed * (1.0f - SpeedRandomness * Random01()));
    p.Age = 0;
    p.Life = std::max(0.01f, Lifetime * (1.0f - LifetimeRandomness * Random01()));
  }
}

void ParticleEffect::Simulate(float dt) {
  if (!_playing) return;
  if (_emitting) {
    float before = _time;
    _time += dt;
    while (_nextBurst < Bursts.size() && Bursts[_nextBurst].Time <= _time) Emit(Bursts[_nextBurst++].Count);
    float emitEnd = Looping ? _time : std::min(_time, Duration);
    if (Rate > 0 && emitEnd > before) {
      _rateAccumulator += (emitEnd - before) * Rate;
      // The fraction carries over: 2.5 due emits 2 and leaves 0.5 for the next step.
      int n = static_cast<int>(_rateAccumulator);
      _rateAccumulator -= n;
      Emit(n);
    }
    if (Looping && Duration > 0 && _time >= Duration) {
      // Keeps the overshoot: with Duration 2, a time of 2.1 becomes 0.1, and bursts up to 0.1 fire
      // in this same step.
      _time -= Duration;
      _nextBurst = 0;
      while (_nextBurst < Bursts.size() && Bursts[_nextBurst].Time <= _time) Emit(Bursts[_nextBurst++].Count);
    } else if (!Looping && _time >= Duration) {
      _emitting = false;
    }
  }
  const float drag = std::max(0.0f, 1.0f - Drag * dt);
  const bool moves = !(Object() && Object()->Host().IsUndrawn());
  for (size_t i = 0; i < _alive;) {
    Particle& p = _pool[i];
    p.Age += dt;
    if (p.Age >= p.Life) {
      // The last live particle fills the gap, so i stays put to process it next.
      p = _pool[--_alive];
      continue;
    }
    if (moves) {
      p.Velocity = (p.Velocity + Gravity * dt) * drag;
      p.Position += p.Velocity * dt;
    }
    ++i;
  }
  if (!_emitting && _alive == 0) _playing = false;
}

void ParticleEffect::Collect(DrawList& list) const {
  if (_alive == 0) return;
  const Picture* sprite = Sprite ? Sprite : Picture::Get("particle");
  const SceneObject* o = Object();
  for (size_t i = 0; i < _alive; ++i) {
    const Particle& p = _pool[i];
    float t = p.Age / p.Life;
    Vec3 pos = WorldSpace ? p.Position : o->TransformPoint(p.Position);
    list.Billboard(sprite, pos, StartSize + (EndSize - StartSize) * t, Colour::LerpUnclamped(StartColor, EndColor, t));
  }
}
