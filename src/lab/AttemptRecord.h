#pragma once
#include <map>
#include <string>

// A simulated player's drawn traits, written with each of their attempts.
struct PlayerTraits {
  double aimErrorDegrees = 0;
  double shotPause = 0;
  double lead = 0;
  double bankShotShare = 0;
  std::string spending = "cheapest";  // "cheapest", "save" or "never"
  std::string savingFor;              // for a saver: "bounce", "speed" or "hit_points"
  int persistence = 0;                // attempts at a level before giving up
  double boredom = 0;
};

// One kind of unit in one attempt.
struct KindFigures {
  int spawned = 0;
  int killed = 0;     // while the wave ran (the sweep after a win does not count)
  int keepHits = 0;   // units that reached the keep
  bool operator==(const KindFigures&) const = default;
};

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
  int player = 0;      // the simulated player (the run's seed)
  PlayerTraits traits;
  // The player stopped after this attempt: "gave up" (out of persistence), "bored" (after a
  // win), or empty when they go on (or the range ended).
  std::string quit;
  std::map<std::string, KindFigures> kinds;  // by kind name; records written before it have none
};

std::string ToJsonLine(const AttemptRecord& r);
// Throws std::runtime_error naming the field when the line is not such a record.
AttemptRecord FromJsonLine(const std::string& line);
