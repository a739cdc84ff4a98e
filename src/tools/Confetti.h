#pragma once
#include <vector>

#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"

class ParticleEffect;

// The win celebration: once launched it fires one pair of particle effects at once and then the
// next pair every _interval seconds of scaled time, cycling through _pairs until the scene ends.
class Confetti : public Component {
  CAROM_COMPONENT(Confetti)
 public:
  // Two effects fired together; elements past the second are ignored.
  struct Pair {
    std::vector<Ref<ParticleEffect>> _ps1;
    void Launch();
  };

  // Starts the show; the level flow calls it once per level scene, after the win screen.
  void Launch();

  int PairCurrent() const { return _pairCurrent; }

 private:
  // Scene fields.
  std::vector<Pair> _pairs;
  float _interval = 0;

  Routine QueueAwait();
  void LaunchCurrent();

  int _pairCurrent = -1;
};
