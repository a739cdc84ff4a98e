#pragma once
#include "core/math/Vec3.h"
#include "core/tween/Ease.h"

// The offset of a punch at progress 0..1: `steps` swings, the first to `punch`, each later one
// weaker (strength falling linearly to nothing), every odd one reversed and scaled by elasticity,
// the last back to zero. Swing i lasts in proportion to i + 1, so the shake slows as it fades;
// each swing is eased on its own.
Vec3 PunchOffset(Vec3 punch, int steps, float elasticity, Ease ease, float progress);
// Swings for a punch of `duration` seconds at `vibrato` swings per second (at least 2).
int PunchSteps(int vibrato, float duration);
