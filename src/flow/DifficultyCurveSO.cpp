/*
 * Finds the band of levels that a level number falls in and checks the table behind that lookup.
 * Both ends of a band are inclusive, and Validate refuses overlaps, so in a table that passes at
 * most one band matches and row order does not matter. Gaps between bands are allowed: BandFor
 * then gives null and IsHard false.
 */
#include "flow/DifficultyCurveSO.h"

#include <stdexcept>

#include "core/registry/Declare.h"

// The pointer leads into Levels itself, so it holds only until that vector changes.
const CurveBand* DifficultyCurveSO::BandFor(int level) const {
  for (const CurveBand& b : Levels)
    if (b.LevelMin <= level && level <= b.LevelMax) return &b;
  return nullptr;
}

bool DifficultyCurveSO::IsHard(int level) const {
  const CurveBand* b = BandFor(level);
  return b && b->Hard;
}

// Throws at the first broken rule, naming the zero-based row and the field.
void DifficultyCurveSO::Validate(const std::string& file) const {
  auto fail = [&](size_t row, const std::string& field, const std::string& what) {
    throw std::invalid_argument(file + ": Levels[" + std::to_string(row) + "]." + field + ": " + what);
  };
  for (size_t i = 0; i < Levels.size(); ++i) {
    const CurveBand& b = Levels[i];
    if (b.LevelMin < 1) fail(i, "LevelMin", std::to_string(b.LevelMin) + " is below level 1");
    if (b.LevelMax < b.LevelMin)
      fail(i, "LevelMax", std::to_string(b.LevelMax) + " is below LevelMin " + std::to_string(b.LevelMin));
    // Negating the whole range test also rejects NaN, which fails every comparison.
    if (!(b.Min >= 0 && b.Min <= 1)) fail(i, "Min", std::to_string(b.Min) + " is not a pass rate in 0..1");
    if (!(b.Max >= 0 && b.Max <= 1)) fail(i, "Max", std::to_string(b.Max) + " is not a pass rate in 0..1");
    if (b.Max < b.Min) fail(i, "Max", std::to_string(b.Max) + " is below Min " + std::to_string(b.Min));
    // Comparing with earlier rows only still covers each pair once. After 1..5, a row 5..8 fails
    // because both hold level 5, while 6..8 passes.
    for (size_t j = 0; j < i; ++j)
      if (Levels[j].LevelMin <= b.LevelMax && b.LevelMin <= Levels[j].LevelMax)
        fail(i, "LevelMin", "levels " + std::to_string(b.LevelMin) + ".." + std::to_string(b.LevelMax) +
                                " overlap Levels[" + std::to_string(j) + "]");
  }
  if (!(MedianWaveSeconds.Min >= 0 && MedianWaveSeconds.Max >= MedianWaveSeconds.Min))
    throw std::invalid_argument(file + ": MedianWaveSeconds: Min and Max must be 0 or more, Min not above Max");
}

CAROM_DECLARE(CurveBand, d) {
  d.Field("LevelMin", &CurveBand::LevelMin)
      .Field("LevelMax", &CurveBand::LevelMax)
      .Field("Min", &CurveBand::Min)
      .Field("Max", &CurveBand::Max)
      .Field("Hard", &CurveBand::Hard);
}

CAROM_DECLARE(WaveSecondsBand, d) { d.Field("Min", &WaveSecondsBand::Min).Field("Max", &WaveSecondsBand::Max); }

CAROM_DECLARE(DifficultyCurveSO, d) {
  d.Field("HardLevelText", &DifficultyCurveSO::HardLevelText)
      .Field("MedianWaveSeconds", &DifficultyCurveSO::MedianWaveSeconds)
      .Field("Levels", &DifficultyCurveSO::Levels);
}
