#pragma once
#include <vector>

#include "core/assets/TableAsset.h"
#include "flow/LevelParrams.h"

// The level parameter table: rows searched in list order, authored in assets/tables/.
// Read-only at run time.
class EnemySO : public TableAsset {
  CAROM_TABLE_ASSET(EnemySO)

 public:
  EnemySO() = default;
  explicit EnemySO(std::vector<::LevelParrams> rows) : LevelParrams(std::move(rows)) {}

  // The row for level lvl: the last row when its LevelMax <= lvl (levels past the end keep it for
  // ever), otherwise the first row in list order whose LevelMax >= lvl. Rows need not be sorted.
  // Throws std::out_of_range naming the table when it has no rows.
  ::LevelParrams GetlevelParams(int lvl) const;

  const std::vector<::LevelParrams>& Rows() const { return LevelParrams; }

 private:
  std::vector<::LevelParrams> LevelParrams;
};
