#pragma once
#include <cstddef>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"

class Canon;

// Plays the level like a player would, through the same pointer input as a finger: taps to start
// the wave, then, whenever the launcher is ready, presses, drags until the aim preview points at
// the enemy nearest to the keep, and releases; once a result screen has shown its numbers it
// presses that screen's button and goes on with the next scene. It steers the drag by what the preview shows, so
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
  void HandleUpdate() override;

 private:
  enum class Phase { Idle, Aiming, Flying };
  bool PickTarget(Canon& canon);
  void Aim(Canon& canon);
  // Presses a result screen's button once it has been up for a while; true while one is up.
  bool PressResultButton();
  // Logs the barrels and frost bombs the last shot set off, if any.
  void ReportTools();

  Phase _phase = Phase::Idle;
  ObjectId _level;          // the launcher of the scene being played: a new one means a new scene
  float _buttonSince = -1;  // scaled time at which a result button was first seen
  bool _tapped = false;
  int _aimFrames = 0;
  int _shots = 0;
  size_t _barrels = 0, _frostBombs = 0;  // in the field at the last release
  float _dragYaw = 0;  // radians: the drag's direction on the field
  Vec3 _press;
  Vec3 _target;
};
