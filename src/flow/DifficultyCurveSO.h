#pragma once
#include <string>
#include <vector>

#include "core/assets/TableAsset.h"

// The first-try pass rate wanted of a range of levels, and whether they are hard ones.
struct CurveBand {
  int LevelMin = 0;
  int LevelMax = 0;
  float Min = 0;  // first-try pass rate, 0..1
  float Max = 1;
  bool Hard = false;
};

// A median wave duration band, in seconds of game time.
struct WaveSecondsBand {
  float Min = 0;
  float Max = 1e9f;
};

// The difficulty curve the levels are tuned to, assets/tables/levels/DifficultyCurve.json: per
// range of levels the band of first-try pass rate wanted of the lab's default population, and
// which levels are hard (the start screen announces those with HardLevelText). Levels in no
// range have no band and are not hard.
class DifficultyCurveSO : public TableAsset {
  CAROM_TABLE_ASSET(DifficultyCurveSO)
 public:
  std::string HardLevelText = "HARD LEVEL";
  WaveSecondsBand MedianWaveSeconds;
  std::vector<CurveBand> Levels;

  // The first range holding `level`, or null.
  const CurveBand* BandFor(int level) const;
  bool IsHard(int level) const;
  // Throws std::invalid_argument naming `file` and the row's field for an upside-down range or
  // band, a band outside 0..1, or two ranges that share a level.
  void Validate(const std::string& file) const;
};
