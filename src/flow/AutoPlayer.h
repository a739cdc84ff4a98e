#pragma once
#include <cstddef>
#include <string>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "flow/PlayerProfile.h"
#include "flow/ShotChooser.h"

class Canon;

// Plays the level like a player would, through the same pointer input as a finger: taps to start
// the wave, then, whenever the launcher is ready, presses, drags until the aim preview points the
// chosen way, and releases; once a result screen has shown its numbers it presses that screen's
// button and goes on with the next scene. It steers the drag by what the preview shows, so it
// works for every gun whatever the turning part's rotation at the press. Used by the program's
// --autoplay demo, by whole-wave runs and by the balance lab.
//
// A PlayerProfile decides the aim and the spending. A shot planned by the bounce search flies a
// spread of directions ahead of time through the shell's own legs and fires the one that would
// do most (ShotChooser); any other shot aims at the unit nearest the launcher, led by the share
// of its way the profile leads. Either is then off by the profile's spread, and each press waits
// the profile's pause after the shell is back. The skills are fixed profiles: simple aims
// straight at the nearest unit; casual the same way like a hurried thumb (up to 6 degrees off,
// 0.8 s pauses); strong plans every shot by the search. The profile's spending buys upgrades
// before each wave (UpgradePolicy), and every player takes a newly unlocked skin, all with
// presses of the upgrade cards and of the shop's buttons, so a recording of the run replays them.
class AutoPlayer : public Component {
  CAROM_COMPONENT(AutoPlayer)
 public:
  enum class Skill { Simple = 0, Casual = 1, Strong = 2 };
  // "simple", "casual" or "strong"; false for any other name.
  static bool SkillByName(const std::string& name, Skill& skill);

  // Frames of dragging at most before a release, and the aim error (degrees) that is good enough.
  int MaxAimFrames = 30;
  float AimTolerance = 1.5f;
  int Shots() const { return _shots; }
  // One of the fixed profiles. Strong aims finer and drags longer for it.
  void SetSkill(Skill skill);
  static PlayerProfile SkillProfile(Skill skill);
  void SetProfile(const PlayerProfile& profile) { _profile = profile; }
  const PlayerProfile& Profile() const { return _profile; }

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

  PlayerProfile _profile;
  Phase _phase = Phase::Idle;
  ObjectId _level;          // the launcher of the scene being played: a new one means a new scene
  float _buttonSince = -1;  // scaled time at which a result button was first seen
  size_t _buttonPresses = 0;  // presses on the result buttons now up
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
  Vec3 _targetVelocity;
};
