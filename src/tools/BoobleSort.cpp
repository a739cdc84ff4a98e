#include "tools/BoobleSort.h"

#include <cmath>
#include <utility>

#include "enemies/Enemy.h"
#include "core/registry/Declare.h"

float BoobleSort::Distance(Vec3 start, Vec3 end) {
  const float dx = start.x - end.x, dy = start.y - end.y, dz = start.z - end.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void BoobleSort::BubbleSort(std::vector<Enemy*>& enemies, Vec3 originPos) {
  // Nothing moves during the sort, so each distance is taken once and swapped with its enemy.
  _distances.clear();
  for (Enemy* e : enemies) _distances.push_back(Distance(e->Object()->Position(), originPos));
  const size_t n = enemies.size();
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (_distances[i] > _distances[j]) {
        std::swap(enemies[i], enemies[j]);
        std::swap(_distances[i], _distances[j]);
      }
    }
  }
}

CAROM_DECLARE(BoobleSort, d) { (void)d; }
