#pragma once
#include <cstddef>
#include <string>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "flow/ShotChooser.h"

class Canon;

// Plays the level like a player would, through the same pointer input as a finger: taps to start
// the wave, then, whenever the launcher is ready, presses, drags until the aim preview points the
// chosen way, and releases; once a result screen has shown its numbers it presses that screen's
// button and goes on with the next scene. It steers the drag by what the preview shows, so it
// works for every gun whatever the turning part's rotation at the press. Used by the program's
// --autoplay demo, by whole-wave runs and by the balance lab.
//
// Skill decides the aim. Simple aims straight at the unit nearest the launcher. Casual aims the
// same way but like a hurried thumb: each shot off by up to CasualAimError degrees, and a pause
// of CasualPause seconds after the shell is back before the next press. Strong flies a
// spread of directions ahead of time through the shell's own legs and fires the one that would
// do most (ShotChooser), falling back to the simple aim when no direction would touch anything.
// Every skill spends the wallet before each wave by UpgradePolicy and takes a newly unlocked
// skin, all with presses of the upgrade cards and of the shop's buttons, so a recording of the
// run replays them.
class AutoPlayer : public Component {
  CAROM_COMPONENT(AutoPlayer)
 public:
  enum class Skill { Simple = 0, Casual = 1, Strong = 2 };
  // "simple", "casual" or "strong"; false for any other name.
  static bool SkillByName(const std::string& name, Skill& skill);

  // Frames of dragging at most before a release, and the aim error (degrees) that is good enough.
  int MaxAimFrames = 30;
  float AimTolerance = 1.5f;
  float CasualAimError = 6.0f;
  float CasualPause = 0.8f;
  int Shots() const { return _shots; }
  Skill PlayerSkill() const { return _skill; }
  // Strong aims finer and drags longer for it.
  void SetSkill(Skill skill);

  // The strong aim's choice for the launcher as it is now (no pointer input). Public for the
  // benchmark that measures what a choice costs.
  ShotChooser::Choice PredictShot(Canon& canon) const;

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
  // Before the wave: upgrades by the policy, then the newest unlocked skin if not yet taken, one
  // press at a time; true while there is more to do.
  bool PrepareWave();
  // A press and release at the middle of a button; false when it has no rectangle.
  bool Press(SceneObject* button);

  Skill _skill = Skill::Simple;
  Phase _phase = Phase::Idle;
  ObjectId _level;          // the launcher of the scene being played: a new one means a new scene
  float _buttonSince = -1;  // scaled time at which a result button was first seen
  bool _tapped = false;
  int _aimFrames = 0;
  int _shots = 0;
  size_t _barrels = 0, _frostBombs = 0;  // in the field at the last release
  float _dragYaw = 0;    // radians: the drag's direction on the field
  float _wantedYaw = 0;  // radians: where the preview should point
  float _pressedAt = 0;  // scaled time of the press
  float _lead = 0.1f;    // seconds from a press to its release, as the last aims took
  float _readySince = -1;  // scaled time at which the launcher was seen ready again
  enum class Menu { Wait, Upgrades, ShopOpening, Swiping, ShopClosing, Done };
  Menu _menu = Menu::Wait;
  float _menuSince = 0;  // scaled time at which the current menu step began
  int _swipes = 0;
  Vec3 _press;
  Vec3 _target;
};
