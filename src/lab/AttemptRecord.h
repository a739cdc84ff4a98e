#pragma once
#include <string>

// What the lab keeps of one attempt at one level: one line of "records.jsonl".
struct AttemptRecord {
  int seed = 0;
  int level = 0;
  int attempt = 0;          // 1 for the first try at this level in this run
  std::string result;       // "win" or "lose"
  double gameSeconds = 0;   // from the first tap to the end of the wave, scaled game time
  int shots = 0;
  int hits = 0;             // points of damage dealt to units, by the shell and by barrels
  double hitsPerShot = 0;
  int bestMultiplier = 0;   // the highest combo count shown during the wave
  int moneyBefore = 0;      // the wallet when the scene started, the last reward paid in
  int moneySpent = 0;       // on upgrades before the wave
  int moneyEarned = 0;      // the reward the attempt paid into the wallet
  int bounceLevel = 0, speedLevel = 0, healthLevel = 0;  // upgrade levels during the wave
  int nextUpgradePrice = -1;  // the cheapest upgrade left to buy after the wave; -1: none
  int keepHitPoints = 0;      // left at the end of the wave
  int keepHitPointsMax = 0;
  int skin = 0;
};

std::string ToJsonLine(const AttemptRecord& r);
// Throws std::runtime_error naming the field when the line is not such a record.
AttemptRecord FromJsonLine(const std::string& line);
