/*
 * Condenses attempt records into one row per level and renders the rows as CSV or JSON. Summarise
 * groups records by level and seed, collects some values per attempt and others per seed, and
 * reduces them with Median. Both writers take its result as it stands, so their columns have to
 * stay in step.
 */
#include "lab/Summary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

// Works on its own copy, so the caller's order is kept. 3, 1, 2 gives 2; 4, 1, 3, 2 gives 0.5 * (2
// + 3) = 2.5; an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::vector<LevelSummary> Summarise(const std::vector<AttemptRecord>& records) {
  // level -> seed -> that seed's attempts at the level, in attempt order
  std::map<int, std::map<int, std::vector<const AttemptRecord*>>> byLevel;
  // Only pointers are stored, so `records` must stay unchanged while the groups are in use.
  for (const AttemptRecord& r : records) byLevel[r.level][r.seed].push_back(&r);
  std::vector<LevelSummary> out;
  for (auto& [level, seeds] : byLevel) {
    LevelSummary s;
    s.level = level;
    std::vector<double> toWin, seconds, hitRate, before, earned, spent, nextPrice, keepLeft;
    for (auto& [seed, attempts] : seeds) {
      // Attempt order matters below: the first win, the opening wallet and the last upgrade price
      // depend on it. A group is never empty, as it is created by its first record.
      std::sort(attempts.begin(), attempts.end(),
                [](const AttemptRecord* a, const AttemptRecord* b) { return a->attempt < b->attempt; });
      ++s.seeds;
      double seedEarned = 0, seedSpent = 0;
      bool bought = false;
      int firstWin = 0;
      for (const AttemptRecord* r : attempts) {
        ++s.attempts;
        seconds.push_back(r->gameSeconds);
        hitRate.push_back(r->hitsPerShot);
        seedEarned += r->moneyEarned;
        seedSpent += r->moneySpent;
        bought = bought || r->moneySpent > 0;
        if (r->result == "win") {
          ++s.wins;
          keepLeft.push_back(r->keepHitPoints);
          // Zero stands for no win yet, which relies on attempts being numbered from 1.
          if (!firstWin) firstWin = r->attempt;
        }
      }
      // Holds a count until the loop ends, then becomes a share: 3 buyers among 8 seeds give
      // 0.375.
      s.boughtShare += bought ? 1 : 0;
      before.push_back(attempts.front()->moneyBefore);
      earned.push_back(seedEarned);
      spent.push_back(seedSpent);
      // Negative prices are raised to 0 before they enter the median.
      nextPrice.push_back(std::max(0, attempts.back()->nextUpgradePrice));
      if (firstWin) {
        toWin.push_back(firstWin);
        s.maxAttemptsToWin = std::max(s.maxAttemptsToWin, firstWin);
      } else {
        ++s.unwonSeeds;
      }
    }
    s.boughtShare = s.seeds ? s.boughtShare / s.seeds : 0;
    s.winRate = s.attempts ? static_cast<double>(s.wins) / s.attempts : 0;
    // Covers winning seeds only; if there are none it is 0, and `unwonSeeds` tells that apart.
    s.medianAttemptsToWin = Median(toWin);
    s.medianSeconds = Median(seconds);
    s.medianHitsPerShot = Median(hitRate);
    s.medianMoneyBefore = Median(before);
    s.medianMoneyEarned = Median(earned);
    s.medianMoneySpent = Median(spent);
    s.medianNextUpgradePrice = Median(nextPrice);
    s.medianKeepLeft = Median(keepLeft);
    out.push_back(s);
  }
  return out;
}

std::string SummaryCsv(const std::vector<LevelSummary>& levels) {
  std::string out =
      "level,seeds,attempts,wins,win_rate,median_attempts_to_win,max_attempts_to_win,unwon_seeds,median_game_seconds,"
      "median_hits_per_shot,median_money_before,median_money_earned,median_money_spent,median_next_upgrade_price,"
      "median_keep_hit_points_left,bought_share\n";
  char line[512];
  for (const LevelSummary& s : levels) {
    // The order of these values must match the header row above.
    std::snprintf(line, sizeof line, "%d,%d,%d,%d,%.3f,%.1f,%d,%d,%.2f,%.3f,%.1f,%.1f,%.1f,%.1f,%.1f,%.3f\n", s.level, s.seeds,
                  s.attempts, s.wins, s.winRate, s.medianAttemptsToWin, s.maxAttemptsToWin, s.unwonSeeds, s.medianSeconds,
                  s.medianHitsPerShot, s.medianMoneyBefore, s.medianMoneyEarned, s.medianMoneySpent,
                  s.medianNextUpgradePrice, s.medianKeepLeft, s.boughtShare);
    out += line;
  }
  return out;
}

std::string SummaryJson(const std::vector<LevelSummary>& levels) {
  // The ordered type keeps the keys in insertion order, the same as the CSV columns. Values are
  // not rounded here as they are in the CSV.
  nlohmann::ordered_json all = nlohmann::ordered_json::array();
  for (const LevelSummary& s : levels) {
    nlohmann::ordered_json j;
    j["level"] = s.level;
    j["seeds"] = s.seeds;
    j["attempts"] = s.attempts;
    j["wins"] = s.wins;
    j["win_rate"] = s.winRate;
    j["median_attempts_to_win"] = s.medianAttemptsToWin;
    j["max_attempts_to_win"] = s.maxAttemptsToWin;
    j["unwon_seeds"] = s.unwonSeeds;
    j["median_game_seconds"] = s.medianSeconds;
    j["median_hits_per_shot"] = s.medianHitsPerShot;
    j["median_money_before"] = s.medianMoneyBefore;
    j["median_money_earned"] = s.medianMoneyEarned;
    j["median_money_spent"] = s.medianMoneySpent;
    j["median_next_upgrade_price"] = s.medianNextUpgradePrice;
    j["median_keep_hit_points_left"] = s.medianKeepLeft;
    j["bought_share"] = s.boughtShare;
    all.push_back(j);
  }
  return all.dump(1) + "\n";
}
