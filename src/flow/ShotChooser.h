#pragma once
#include <vector>

#include "core/math/Vec3.h"

// Picks a shot by flying each of a spread of launch directions ahead of time (through the
// shell's own legs, ShellPath) and scoring what the flight would do: the units it passes through
// where they will be by then, the barrels and frost bombs it sets off, and how long the shell
// takes to come home. Plain data in, a direction out, so it can be tried on a fixture.
namespace ShotChooser {
// Where a unit will walk: from `position` through `path` (its corners ahead) at `speed`.
struct Unit {
  Vec3 position;
  std::vector<Vec3> path;
  float speed = 0;
  float radius = 6;   // its body's radius on the ground
  int hitPoints = 1;
  float urgency = 1;  // weight of a hit on it; units near the keep matter more
  bool armoured = false;  // the shell hurts it only after a bounce (barrel blasts always)
  Vec3 At(float seconds) const;
};
struct Tool {
  Vec3 position;
  float radius = 8;       // what the shell's tool trigger has to touch
  bool frost = false;     // a frost bomb; otherwise a barrel
  Vec3 blastCentre;       // a barrel's blast sphere
  float blastRadius = 0;
};
struct Launcher {
  Vec3 from;              // where the shell starts its first leg
  Vec3 origin;            // its home point
  int wallLayer = 0;
  int bounceCount = 1;
  float speed = 1;        // world units a second
  float reach = 5;        // the radius of the shell's enemy trigger
  float lead = 0;         // seconds between the choice and the release
};
struct Weights {
  float hit = 1.0f;          // per point of damage, times the unit's urgency
  float kill = 1.0f;         // per hit point of a unit the shot kills, times its urgency
  float frost = 0.35f;       // per unit on the field, times its urgency
  float homeSecond = 0.15f;  // taken off per second the shell is away
};
struct Choice {
  Vec3 direction;     // unit, on the ground plane; zero when nothing was worth a shot
  float score = 0;
  int hits = 0;       // predicted points of damage
  int tools = 0;      // predicted barrels and frost bombs set off
  float seconds = 0;  // predicted time until the shell is home
};
// Scores one launch direction. A flight that does not come home within a few legs more than its
// bounces (a way home blocked again and again) scores lowest of all, whatever it would hit.
Choice Score(const Launcher& launcher, Vec3 direction, const std::vector<Unit>& units, const std::vector<Tool>& tools,
             const Weights& weights = {});
// The best of `spread` directions fanned evenly over +-`halfAngle` degrees about +z (up the field),
// refined around the best one. A choice with no hit and no tool, or with no way home, has a zero
// direction.
Choice Best(const Launcher& launcher, const std::vector<Unit>& units, const std::vector<Tool>& tools,
            int spread = 61, float halfAngle = 80.0f, const Weights& weights = {});
}  // namespace ShotChooser
