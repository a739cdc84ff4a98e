#include "flow/EnemySO.h"

#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"

::LevelParrams EnemySO::GetlevelParams(int lvl) const {
  if (LevelParrams.empty())
    throw std::out_of_range("EnemySO \"" + AssetName() + "\": LevelParrams has no rows, level " +
                            std::to_string(lvl) + " has no parameters");
  const ::LevelParrams& last = LevelParrams.back();
  if (last.LevelMax <= lvl) return last;
  for (const ::LevelParrams& row : LevelParrams)
    if (row.LevelMax >= lvl) return row;
  return last;  // unreachable: the last row's LevelMax exceeds lvl
}

CAROM_DECLARE(LevelParrams, d) {
  d.Field("LevelMin", &LevelParrams::LevelMin)
      .Field("LevelMax", &LevelParrams::LevelMax)
      .Field("Cooldown", &LevelParrams::Cooldown)
      .Field("UseMidEnemy", &LevelParrams::UseMidEnemy)
      .Field("UseHardEnemy", &LevelParrams::UseHardEnemy)
      .Field("MidEnemyRate", &LevelParrams::MidEnemyRate)
      .Field("HardEnemyRate", &LevelParrams::HardEnemyRate)
      .Field("PointsToWin", &LevelParrams::PointsToWin)
      .Access<std::vector<ExtraKind>>("ExtraKinds", [](LevelParrams& row) -> std::vector<ExtraKind>& { return row.ExtraKinds; });
}

// Every level needs its row: a table without rows is refused when it loads.
CAROM_DECLARE(EnemySO, d) { d.Field("LevelParrams", &EnemySO::LevelParrams).Range(1, 100000); }
