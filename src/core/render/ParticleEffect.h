#pragma once
#include <cstdint>
#include <vector>

#include "core/math/Colour.h"
#include "core/math/Vec3.h"
#include "core/render/Renderer.h"

class Picture;

// A CPU particle effect. Particles live in a pool of MaxParticles made at the first Play, so
// a playing effect allocates nothing per frame. Time is the frame's scaled delta (the effect
// stands still at time scale 0). Randomness comes from the effect's own generator (Seed), never
// from the game's shared one, so effects do not change the game's draws. In an undrawn runtime the
// particles keep only their ages and lives (the same draws are made), so IsPlaying and
// AliveCount run as they would on screen.
//
// Play starts (or restarts) emission: bursts at their times and Rate particles a second for
// Duration seconds (for ever when Looping). Stop ends emission; particles already out live on.
// IsPlaying is true from Play while emitting or while particles are alive.
class ParticleEffect : public Renderer {
  CAROM_COMPONENT(ParticleEffect)

 public:
  struct Burst {
    float Time = 0;
    int Count = 10;
  };

  float Duration = 1.0f;
  bool Looping = false;
  bool PlayOnEnable = false;
  float Rate = 0;  // particles a second while emitting
  std::vector<Burst> Bursts{{0.0f, 20}};
  int MaxParticles = 200;
  float Lifetime = 0.8f;
  float LifetimeRandomness = 0.3f;  // share of Lifetime taken off at random
  float Speed = 4.0f;
  float SpeedRandomness = 0.5f;
  // Emission cone around the object's up axis: 0 straight up, 180 every direction.
  float SpreadAngle = 180.0f;
  float EmitRadius = 0.1f;
  Vec3 Gravity{0, -9.81f, 0};
  float Drag = 0.5f;  // share of the speed lost per second
  float StartSize = 0.3f;
  float EndSize = 0.0f;
  Colour StartColor = Colour::White();
  Colour EndColor{1, 1, 1, 0};
  // World space: particles stay where they were emitted when the object moves. Local space:
  // they move with it.
  bool WorldSpace = true;
  const Picture* Sprite = nullptr;  // none: the soft "particle" dot
  uint32_t Seed = 12345;

  void Play();
  void Stop();
  void Clear();
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  int AliveCount() const { return static_cast<int>(_alive); }
  // Advances by dt seconds; HandleUpdate calls it with the frame's delta.
  void Simulate(float dt);

  void Collect(DrawList& list) const override;

 protected:
  void HandleEnable() override;
  void HandleUpdate() override;

 private:
  struct Particle {
    Vec3 Position, Velocity;
    float Age = 0, Life = 1;
  };
  void Emit(int count);
  float Random01();

  std::vector<Particle> _pool;
  size_t _alive = 0;
  float _time = 0;
  float _rateAccumulator = 0;
  size_t _nextBurst = 0;
  uint32_t _rng = 0;
  bool _playing = false;
  bool _emitting = false;
};
