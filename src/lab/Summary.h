#pragma once
#include <map>
#include <string>
#include <vector>

#include "lab/AttemptRecord.h"

// One kind of unit at one level, summed over the attempts.
struct KindTotals {
  int spawned = 0;
  int killed = 0;
  int keepHits = 0;
  int keepHitsInLosses = 0;  // the units of this kind that reached the keep in attempts that were lost
};

// One level across the seeds of a lab run.
struct LevelSummary {
  int level = 0;
  int seeds = 0;       // seeds that played the level
  int attempts = 0;
  int wins = 0;
  double winRate = 0;  // wins / attempts
  double medianAttemptsToWin = 0;  // over the seeds that won it
  int maxAttemptsToWin = 0;
  int unwonSeeds = 0;              // seeds that played it and never won it
  double medianSeconds = 0;        // wave duration over all attempts
  double medianHitsPerShot = 0;
  double medianMoneyBefore = 0;    // the wallet at a seed's first attempt
  double medianMoneyEarned = 0;    // per seed, over its attempts at the level
  double medianMoneySpent = 0;     // per seed, over its attempts at the level
  double medianNextUpgradePrice = 0;  // after a seed's last attempt; none left counts as 0
  double boughtShare = 0;          // of the seeds, those that bought an upgrade before a wave of it
  double medianKeepLeft = 0;       // keep hit points left at the wins
  // The figures a difficulty curve is read from, over the players who reached the level.
  int players = 0;                 // as seeds: who reached the level
  double firstTryPassRate = 0;     // players who won their first attempt, of the players
  double meanAttempts = 0;         // attempts a player made at the level, won or not
  double quitRate = 0;             // players who gave up, or quit bored, at the level
  double closestCall = -1;         // the lowest share of the keep left among the wins; -1: no win
  std::map<std::string, KindTotals> kinds;  // by kind name
};

// Per level, in level order; the records may come in any order. Everything comes from the
// records alone, so records gathered by separate runs give the same summary together.
std::vector<LevelSummary> Summarise(const std::vector<AttemptRecord>& records);
std::string SummaryCsv(const std::vector<LevelSummary>& levels);
std::string SummaryJson(const std::vector<LevelSummary>& levels);
// One line per level and kind: level,kind,spawned,killed,keep_hits,keep_hits_in_losses,
// loss_share (of the keep hits in the level's lost attempts, this kind's share).
std::string KindsCsv(const std::vector<LevelSummary>& levels);
double Median(std::vector<double> values);
