/*
 * Checks the three upgrade tables and declares their fields. UpgradeManager::InitStats calls
 * Validate before it indexes a row, and its clamping relies on each list having at least row 0.
 * The first bad entry throws, so the lists after it go unchecked.
 */
#include "economy/StatsSO.h"

#include <stdexcept>

#include "core/registry/Declare.h"

namespace {
void CheckList(const StatsSO& table, const char* name, const std::vector<Stats>& rows) {
  const std::string where = "StatsSO \"" + table.AssetName() + "\", " + name;
  if (rows.empty()) throw std::invalid_argument(where + ": the list has no row; row 0 holds the value before any purchase");
  // Starts at 1 because row 0 is the level owned from the outset and its price is not used.
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].Price < -1)
      throw std::invalid_argument(where + "[" + std::to_string(i) + "].Price: " + std::to_string(rows[i].Price) +
                                  " is below -1 (prices are 0 or more; 0 and -1 mark the last level)");
}
}  // namespace

void StatsSO::Validate() const {
  CheckList(*this, "BaseHitPoints", BaseHitPoints);
  CheckList(*this, "BounceCount", BounceCount);
  CheckList(*this, "ShellSpeed", ShellSpeed);
}

CAROM_DECLARE(StatsSO, d) {
  d.Record<Stats>("Stats", [](TypeBuilder<Stats>& row) { row.Field("Value", &Stats::Value).Field("Price", &Stats::Price); })
      .Field("BaseHitPoints", &StatsSO::BaseHitPoints)
      .Field("BounceCount", &StatsSO::BounceCount)
      .Field("ShellSpeed", &StatsSO::ShellSpeed);
}
