#pragma once
#include <string>
#include <vector>

#include "lab/Summary.h"

class DifficultyCurveSO;

// The levels of a lab run that miss the difficulty curve: one line per level whose first-try
// pass rate lies outside its band, or whose median wave lies outside the curve's wave band,
// saying by how much. Levels without a band, and levels nobody reached, are not judged.
std::vector<std::string> CurveMisses(const std::vector<LevelSummary>& levels, const DifficultyCurveSO& curve);
