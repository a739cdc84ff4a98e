#pragma once
#include "core/Signal.h"
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class GunBase;
class Shell;
class Sound;

// The launcher's sounds: each gun's own shot as it fires, and a knock at each wall the shell
// bounces off, a semitone higher with every bounce of the flight (up to an octave). Arrivals at
// home and tool hits (both also reported as reached points) make no knock here.
class ShotSounds : public Component {
  CAROM_COMPONENT(ShotSounds)
 public:
  int Bounces() const { return _bounces; }

 protected:
  void HandleCreate() override;

 private:
  // Scene fields: the guns and, at the same index, their shot sounds.
  std::vector<Ref<GunBase>> _guns;
  std::vector<const Sound*> _shots;
  const Sound* _bounce = nullptr;
  float _panWidth = 120.0f;  // world x at which a sound sits fully left or right

  void Launched(size_t gun);
  void PointReached(Vec3 at);

  Ref<Shell> _flying;
  int _bounces = 0;
  std::vector<ScopedConnection> _subscriptions;
};
