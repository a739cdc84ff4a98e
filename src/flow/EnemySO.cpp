#include "flow/EnemySO.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"
#include "core/registry/FieldError.h"

::LevelParrams EnemySO::GetlevelParams(int lvl) const {
  // Checked first because back() on an empty vector is undefined.
  if (LevelParrams.empty())
    throw std::out_of_range("EnemySO \"" + AssetName() + "\": LevelParrams has no rows, level " +
                            std::to_string(lvl) + " has no parameters");
  const ::LevelParrams& last = LevelParrams.back();
  // With LevelMax 5, 10 and 20, level 7 takes the second row and level 25 the last. LevelMin plays
  // no part in the search.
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
      .Setter<std::vector<ExtraKind>>("ExtraKinds", [](LevelParrams& row, std::vector<ExtraKind> kinds) {
        // The shares split one draw per spawn: together they can take all of it, not more.
        double shares = 0;
        for (const ExtraKind& k : kinds) shares += k.Share;
        if (shares > 1.0 + 1e-6)
        {
          char sum[32];
          std::snprintf(sum, sizeof sum, "%g", shares);
          throw FieldError(std::string("the kinds' shares add up to ") + sum + ", more than all spawns (1)");
        }
        row.ExtraKinds = std::move(kinds);
      });
}

// Every level needs its row: a table without rows is refused when it loads.
CAROM_DECLARE(EnemySO, d) { d.Field("LevelParrams", &EnemySO::LevelParrams).Range(1, 100000); }
