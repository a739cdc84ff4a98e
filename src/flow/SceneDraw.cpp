/*
 * Picks a scene without keeping any state: Choose scores every candidate of the level's parity
 * through Score and Mix and keeps the highest, so equal arguments always give the same scene.
 */
#include "flow/SceneDraw.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace SceneDraw {
namespace {
uint64_t Mix(uint64_t x) {
  // splitmix64's finaliser: every input bit reaches every output bit.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}
uint64_t Score(int level, int scene) {
  return Mix(Mix(static_cast<uint64_t>(static_cast<uint32_t>(level))) ^ (static_cast<uint64_t>(scene) << 32));
}
}  // namespace

int Choose(int level, int sceneCount, int range) {
  if (sceneCount < 2) throw std::logic_error("SceneDraw: the build has no level scene after the start-up scene");
  const int last = sceneCount - 1;
  if (level <= last) return level;
  // With 6 scenes and range 3 the candidates are 4 and 5: level 6 gets 4, level 7 gets 5.
  const int first = std::clamp(range, 0, sceneCount - 2) + 1;
  // A single candidate cannot be avoided.
  if (first == last) return first;
  int best = -1;
  uint64_t bestScore = 0;
  for (int scene = first; scene <= last; ++scene) {
    // Two or more neighbouring indices hold both parities, so best is always set.
    if ((scene & 1) != (level & 1)) continue;
    const uint64_t s = Score(level, scene);
    if (best < 0 || s > bestScore) best = scene, bestScore = s;
  }
  return best;
}
}  // namespace SceneDraw
