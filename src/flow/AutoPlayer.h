#pragma once
#include "core/math/Vec3.h"
#include "core/scene/Component.h"

class Canon;

// Plays the level like a player would, through the same pointer input as a finger: taps to start
// the wave, then, whenever the launcher is ready, presses, drags until the aim preview points at
// the enemy nearest to the keep, and releases. It steers the drag by what the preview shows, so
// it works for every gun whatever the turning part's rotation at the press. Used by the program's
// --autoplay demo and by whole-wave runs.
class AutoPlayer : public Component {
  CAROM_COMPONENT(AutoPlayer)
 public:
  // Frames of dragging at most before a release, and the aim error (degrees) that is good enough.
  int MaxAimFrames = 30;
  float AimTolerance = 1.5f;
  int Shots() const { return _shots; }

 protected:
  void OnUpdate() override;

 private:
  enum class Phase { Idle, Aiming, Flying };
  bool PickTarget(Canon& canon);
  void Aim(Canon& canon);

  Phase _phase = Phase::Idle;
  bool _tapped = false;
  int _aimFrames = 0;
  int _shots = 0;
  float _dragYaw = 0;  // radians: the drag's direction on the field
  Vec3 _press;
  Vec3 _target;
};
