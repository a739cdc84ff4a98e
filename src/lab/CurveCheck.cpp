/*
 * Compares each level's measured figures with the difficulty curve and returns a readable line for
 * each miss. Levels nobody played are skipped, and an empty result means nothing fell outside its
 * band.
 */
#include "lab/CurveCheck.h"

#include <cstdio>

#include "flow/DifficultyCurveSO.h"

std::vector<std::string> CurveMisses(const std::vector<LevelSummary>& levels, const DifficultyCurveSO& curve) {
  std::vector<std::string> misses;
  char line[256];
  for (const LevelSummary& s : levels) {
    if (s.players == 0) continue;
    // A level without a band skips only the pass-rate test; the wave length is still checked, so
    // one level can give two lines.
    if (const CurveBand* band = curve.BandFor(s.level)) {
      const double rate = s.firstTryPassRate;
      // The limits themselves pass. A rate of 0.40 against 0.55..0.75 is reported as 0.15 below.
      if (rate < band->Min || rate > band->Max) {
        const bool below = rate < band->Min;
        std::snprintf(line, sizeof line, "level %d: first-try pass rate %.2f is %.2f %s its band %.2f..%.2f%s (%d players)",
                      s.level, rate, below ? band->Min - rate : rate - band->Max, below ? "below" : "above", band->Min,
                      band->Max, band->Hard ? ", a hard level" : "", s.players);
        misses.push_back(line);
      }
    }
    const WaveSecondsBand& wave = curve.MedianWaveSeconds;
    if (s.medianSeconds < wave.Min || s.medianSeconds > wave.Max) {
      const bool below = s.medianSeconds < wave.Min;
      std::snprintf(line, sizeof line, "level %d: median wave %.1f s is %.1f s %s the band %.0f..%.0f s", s.level,
                    s.medianSeconds, below ? wave.Min - s.medianSeconds : s.medianSeconds - wave.Max,
                    below ? "below" : "above", wave.Min, wave.Max);
      misses.push_back(line);
    }
  }
  return misses;
}
