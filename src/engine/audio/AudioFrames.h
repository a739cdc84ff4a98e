#pragma once
#include "core/scene/RuntimeSystem.h"

class Runtime;

// Ties the sound to the frame loop: at the end of every frame the world effects pause or go on
// with the time scale (0 on the pause screen), and an offline output mixes exactly the frame's
// unscaled time, so what a test hears lines up with the frames it stepped.
class AudioFrames : public RuntimeSystem {
 public:
  explicit AudioFrames(Runtime& runtime) : _runtime(runtime) {}
  void Render() override;

 private:
  Runtime& _runtime;
  double _owed = 0;  // frames of time not yet mixed (the fraction left over)
  bool _paused = false;
};
