#pragma once
#include <vector>

#include "enemies/EnemyKind.h"

// One row of the level parameter table: the tuning of a range of levels.
struct LevelParrams {
  int LevelMin = 0;     // first level of the range; documents the table, no look-up reads it
  int LevelMax = 0;     // last level of the range; the look-up goes by this alone
  float Cooldown = 0;   // seconds to wait after a spawn before the next one
  bool UseMidEnemy = false;
  bool UseHardEnemy = false;
  int MidEnemyRate = 0;   // small-unit spawns that must pass before a mid unit is eligible again
  int HardEnemyRate = 0;  // the same for big units
  int PointsToWin = 0;    // points that fill the wave bar
  // Further kinds in the draw beside the small, mid and big units, each with its own rate.
  std::vector<ExtraKind> ExtraKinds;
};
