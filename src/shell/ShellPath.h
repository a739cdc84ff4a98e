#pragma once
#include "core/math/Vec3.h"
#include "core/physics/RaycastHit.h"

// The straight legs of a shell's flight: the ray each leg casts and the turn at its end. The shell
// flies through these, the aim preview draws its lines through them, and the autoplayer follows a
// whole flight with them before it fires, so all three see the same walls and the same bounces.
namespace ShellPath {
// One leg's ray: from `from` along `direction` (normalised by the cast) against `wallLayer`,
// unlimited length. The empty result when no wall lies that way.
RaycastHit CastLeg(Vec3 from, Vec3 direction, int wallLayer);
// The mirror turn off the wall a leg has met (d - 2 (d . n) n).
Vec3 Bounce(Vec3 direction, const RaycastHit& wall);
// The unit direction after an arrival at `position`, the end of the leg whose ray gave `wall`,
// with `bouncesLeft` arrivals left (already counted down): a bounce while one remains; otherwise
// home to `origin`, unless a wall not tagged "catcher" blocks that way, when it bounces once more.
Vec3 NextDirection(Vec3 direction, const RaycastHit& wall, Vec3 position, Vec3 origin, int bouncesLeft, int wallLayer);

struct Leg {
  Vec3 from;
  Vec3 to;
  bool home = false;  // the leg that ends the flight: at a catcher, or at `origin` when no wall lies ahead
};
// Follows a flight launched at `from` along `direction` with `bounceCount` arrivals before it
// turns home, as the shell would fly it through walls that stay where they are. Writes at most
// `maxLegs` legs to `legs` and returns how many; the last one is `home` unless the flight was
// cut short.
int Follow(Vec3 from, Vec3 direction, int bounceCount, Vec3 origin, int wallLayer, Leg* legs, int maxLegs);
}  // namespace ShellPath
