#pragma once
#include <string>
#include <vector>

// One of the equal parts of a run, by player: the index-th (1-based) of count; count 0 for a run
// played in one go.
struct ShardSpec {
  int index = 0, count = 0;
};

// The balance lab's command line.
struct LabOptions {
  bool help = false;
  int firstLevel = 1, lastLevel = 30;  // --levels A..B
  int seeds = 8;                       // --seeds K
  int firstSeed = 1;                   // --first-seed S: seeds S .. S+K-1
  int jobs = 2;                        // --jobs J
  std::string skill = "strong";        // --skill simple|casual|strong
  bool skillGiven = false;
  int population = 0;                  // --population N: N simulated players (seeds S .. S+N-1)
  std::string populationTable = "lab/Population";   // --population-table NAME
  bool noUpgrades = false;             // --no-upgrades: nobody buys an upgrade
  bool checkCurve = false;             // --check-curve
  std::string curveTable = "levels/DifficultyCurve";  // --curve-table NAME
  std::string fromSave;                // --from-save DIR: each level from this save; empty: play through
  std::string out = "lab-out";         // --out DIR
  int maxAttempts = 30;                // --max-attempts N: a level not won in N attempts ends the run
  std::string assetsDir;               // --assets DIR
  bool charts = true;                  // --no-charts
  bool noNavCache = false;             // --no-nav-cache: the games bake every surface afresh
  ShardSpec shard;                     // --shard K/N: play only the K-th of N parts of the run
  std::vector<std::string> merge;      // --merge DIR...: the shards' output directories
  bool sceneMap = false;               // --scene-map A..B: print each level's scene, play nothing
  // One run of the game, started by the lab itself (--worker).
  bool worker = false;
  int seed = 0;
  std::string dataDir, records;
};

// Players are drawn from the population table: --population without --skill.
inline bool DrawsPlayers(const LabOptions& o) { return o.population > 0 && !o.skillGiven; }

// Throws std::invalid_argument naming the option at fault.
LabOptions ParseLabOptions(const std::vector<std::string>& args);
std::string LabHelpText();
