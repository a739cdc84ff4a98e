#pragma once
#include <vector>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"

class Enemy;

// Orders enemies by straight-line distance from a point, nearest first. A component so that one
// scene object can serve the level-end sweep and the freeze controller alike.
class BoobleSort : public Component {
  CAROM_COMPONENT(BoobleSort)
 public:
  // Reorders `enemies` in place with an exchange sort: for each i, every later j whose distance
  // is strictly smaller is swapped into i. Equal distances are never swapped, which fixes the
  // order of equals (not the input order in general).
  void BubbleSort(std::vector<Enemy*>& enemies, Vec3 originPos);

 private:
  static float Distance(Vec3 start, Vec3 end);
  std::vector<float> _distances;  // reused between sorts
};
