#pragma once
#include <string>
#include <vector>

#include "core/assets/TableAsset.h"

// One upgrade level: its value, and what it costs to reach it from the level below (row 0's price
// is never read). A price of 0 marks the end for display, -1 the end for buying.
struct Stats {
  float Value = 0;
  int Price = 0;
};

// The three upgrade tables, indexed by upgrade level. Read-only at run time.
class StatsSO : public TableAsset {
  CAROM_TABLE_ASSET(StatsSO)
 public:
  std::vector<Stats> BaseHitPoints;
  std::vector<Stats> BounceCount;
  std::vector<Stats> ShellSpeed;

  // Throws std::invalid_argument naming the asset and the list when a list has no row or a row
  // after the first has a price below -1 (a negative price would pay the player for buying).
  void Validate() const;
};
