/*
 * Condenses attempt records into one summary per level and writes the summaries as CSV or JSON.
 * Summarise groups the records by level and then by seed, collects counts and lists of values, and
 * turns them into rates and medians once the level's seeds are done. The three writers work from
 * the summaries alone. SummaryCsv and SummaryJson use the same names for the level figures, so a
 * new figure belongs in both.
 */
#include "lab/Summary.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "core/data/DataValue.h"
#include "core/data/Json.h"

// Takes a copy because it sorts. An odd count gives the middle value, so 4, 1, 3 gives 3; an even
// count gives the mean of the middle two, so 1, 2, 3, 4 gives 2.5. An empty list gives 0, which a
// reader cannot tell from a real median of 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

std::vector<LevelSummary> Summarise(const std::vector<AttemptRecord>& records) {
  // level -> seed -> that seed's attempts at the level, in attempt order
  std::map<int, std::map<int, std::vector<const AttemptRecord*>>> byLevel;
  // The groups hold pointers into the caller's vector, which stays unchanged throughout. The
  // ordered map is what puts the levels in order.
  for (const AttemptRecord& r : records) byLevel[r.level][r.seed].push_back(&r);
  std::vector<LevelSummary> out;
  for (auto& [level, seeds] : byLevel) {
    LevelSummary s;
    s.level = level;
    // The lists differ in what one entry stands for: an attempt in seconds and hitRate, a win in
    // keepLeft, a seed that won in toWin, and a seed in the others.
    std::vector<double> toWin, seconds, hitRate, before, earned, spent, nextPrice, keepLeft;
    for (auto& [seed, attempts] : seeds) {
      // The first and last attempts are read below as front and back, which holds only after this
      // sort.
      std::sort(attempts.begin(), attempts.end(),
                [](const AttemptRecord* a, const AttemptRecord* b) { return a->attempt < b->attempt; });
      ++s.seeds;
      double seedEarned = 0, seedSpent = 0;
      bool bought = false;
      int firstWin = 0;
      // Up to the divisions after the seed loop, the rate fields hold plain counts. A seed whose
      // earliest record is a later attempt does not count as a first-try pass.
      if (attempts.front()->attempt == 1 && attempts.front()->result == "win") s.firstTryPassRate += 1;
      for (const AttemptRecord* r : attempts) {
        // Counted by attempt but divided by seeds later, so it is a share of players as long as a
        // player has at most one attempt marked as quit.
        if (!r->quit.empty()) s.quitRate += 1;
        ++s.attempts;
        for (const auto& [name, k] : r->kinds) {
          KindTotals& t = s.kinds[name];
          t.spawned += k.spawned;
          t.killed += k.killed;
          t.keepHits += k.keepHits;
          // Any result other than "win" counts as a loss here.
          if (r->result != "win") t.keepHitsInLosses += k.keepHits;
        }
        seconds.push_back(r->gameSeconds);
        hitRate.push_back(r->hitsPerShot);
        seedEarned += r->moneyEarned;
        seedSpent += r->moneySpent;
        bought = bought || r->moneySpent > 0;
        if (r->result == "win") {
          ++s.wins;
          keepLeft.push_back(r->keepHitPoints);
          // A maximum of 0 would leave no share to work out, so such a win still adds to the wins
          // and keepLeft but not to the closest call.
          if (r->keepHitPointsMax > 0) {
            const double share = static_cast<double>(r->keepHitPoints) / r->keepHitPointsMax;
            // The negative start means no win yet, so the first share is taken as it is and later
            // ones only if lower. Wins at 0.5, 0.25 and 0.75 leave 0.25.
            if (s.closestCall < 0 || share < s.closestCall) s.closestCall = share;
          }
          // Zero can stand for "not won yet" because attempts are numbered from 1. Later wins by
          // the same seed do not replace the first.
          if (!firstWin) firstWin = r->attempt;
        }
      }
      // Counts a seed once, however many of its attempts had spending.
      s.boughtShare += bought ? 1 : 0;
      before.push_back(attempts.front()->moneyBefore);
      earned.push_back(seedEarned);
      spent.push_back(seedSpent);
      // A negative price is raised to 0, so it cannot pull the median below zero.
      nextPrice.push_back(std::max(0, attempts.back()->nextUpgradePrice));
      // Seeds that never won are kept out of the median and counted apart. First wins at attempts
      // 1 and 3 plus one unwon seed give a median of 2 and one unwon.
      if (firstWin) {
        toWin.push_back(firstWin);
        s.maxAttemptsToWin = std::max(s.maxAttemptsToWin, firstWin);
      } else {
        ++s.unwonSeeds;
      }
    }
    s.boughtShare = s.seeds ? s.boughtShare / s.seeds : 0;
    s.players = s.seeds;
    s.firstTryPassRate = s.seeds ? s.firstTryPassRate / s.seeds : 0;
    s.quitRate = s.seeds ? s.quitRate / s.seeds : 0;
    // Attempts are divided by seeds here, but wins by attempts in the next line. Three seeds with
    // 6 attempts and 3 wins give a mean of 2 attempts and a win rate of 0.5.
    s.meanAttempts = s.seeds ? static_cast<double>(s.attempts) / s.seeds : 0;
    s.winRate = s.attempts ? static_cast<double>(s.wins) / s.attempts : 0;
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
      "median_keep_hit_points_left,bought_share,players,first_try_pass_rate,mean_attempts,pass_rate,quit_rate,"
      "closest_call,median_duration_s\n";
  char line[640];
  for (const LevelSummary& s : levels) {
    // The values must follow the header's column order. The row is built in three pieces, and this
    // one ends with the comma before closest_call. The win rate is written twice, as win_rate and
    // as pass_rate.
    std::snprintf(line, sizeof line,
                  "%d,%d,%d,%d,%.3f,%.1f,%d,%d,%.2f,%.3f,%.1f,%.1f,%.1f,%.1f,%.1f,%.3f,%d,%.3f,%.2f,%.3f,%.3f,", s.level,
                  s.seeds, s.attempts, s.wins, s.winRate, s.medianAttemptsToWin, s.maxAttemptsToWin, s.unwonSeeds,
                  s.medianSeconds, s.medianHitsPerShot, s.medianMoneyBefore, s.medianMoneyEarned, s.medianMoneySpent,
                  s.medianNextUpgradePrice, s.medianKeepLeft, s.boughtShare, s.players, s.firstTryPassRate, s.meanAttempts,
                  s.winRate, s.quitRate);
    out += line;
    // No win, no closest call: left empty rather than a number that reads as one.
    if (s.closestCall >= 0) {
      std::snprintf(line, sizeof line, "%.3f", s.closestCall);
      out += line;
    }
    // The leading comma closes the closest_call column, so a level without one shows two commas in
    // a row. The value repeats median_game_seconds under a second name.
    std::snprintf(line, sizeof line, ",%.2f\n", s.medianSeconds);
    out += line;
  }
  return out;
}

std::string SummaryJson(const std::vector<LevelSummary>& levels) {
  DataValue all = DataValue::List();
  for (const LevelSummary& s : levels) {
    // The figures are passed on without the CSV's rounding.
    DataValue j = DataValue::Record();
    j.Set("level", DataValue::Integer(s.level));
    j.Set("seeds", DataValue::Integer(s.seeds));
    j.Set("attempts", DataValue::Integer(s.attempts));
    j.Set("wins", DataValue::Integer(s.wins));
    j.Set("win_rate", DataValue::Float(s.winRate));
    j.Set("median_attempts_to_win", DataValue::Float(s.medianAttemptsToWin));
    j.Set("max_attempts_to_win", DataValue::Integer(s.maxAttemptsToWin));
    j.Set("unwon_seeds", DataValue::Integer(s.unwonSeeds));
    j.Set("median_game_seconds", DataValue::Float(s.medianSeconds));
    j.Set("median_hits_per_shot", DataValue::Float(s.medianHitsPerShot));
    j.Set("median_money_before", DataValue::Float(s.medianMoneyBefore));
    j.Set("median_money_earned", DataValue::Float(s.medianMoneyEarned));
    j.Set("median_money_spent", DataValue::Float(s.medianMoneySpent));
    j.Set("median_next_upgrade_price", DataValue::Float(s.medianNextUpgradePrice));
    j.Set("median_keep_hit_points_left", DataValue::Float(s.medianKeepLeft));
    j.Set("bought_share", DataValue::Float(s.boughtShare));
    j.Set("players", DataValue::Integer(s.players));
    j.Set("first_try_pass_rate", DataValue::Float(s.firstTryPassRate));
    j.Set("mean_attempts", DataValue::Float(s.meanAttempts));
    j.Set("pass_rate", DataValue::Float(s.winRate));
    j.Set("quit_rate", DataValue::Float(s.quitRate));
    // The key is present in either case; without a win it holds a default DataValue instead of -1.
    j.Set("closest_call", s.closestCall >= 0 ? DataValue::Float(s.closestCall) : DataValue());
    j.Set("median_duration_s", DataValue::Float(s.medianSeconds));
    DataValue kinds = DataValue::Record();
    for (const auto& [name, t] : s.kinds) {
      DataValue k = DataValue::Record();
      k.Set("spawned", DataValue::Integer(t.spawned));
      k.Set("killed", DataValue::Integer(t.killed));
      k.Set("keep_hits", DataValue::Integer(t.keepHits));
      k.Set("keep_hits_in_losses", DataValue::Integer(t.keepHitsInLosses));
      kinds.Set(name, std::move(k));
    }
    j.Set("kinds", std::move(kinds));
    all.Push(std::move(j));
  }
  return Json::Write(all, 1) + "\n";
}

std::string KindsCsv(const std::vector<LevelSummary>& levels) {
  std::string out = "level,kind,spawned,killed,keep_hits,keep_hits_in_losses,loss_share\n";
  char line[320];
  for (const LevelSummary& s : levels) {
    int lossHits = 0;
    // The level's total is needed before its first line can be written, hence two passes over the
    // kinds.
    for (const auto& [name, t] : s.kinds) lossHits += t.keepHitsInLosses;
    for (const auto& [name, t] : s.kinds) {
      // With 6 and 2 keep hits in lost attempts, two kinds get 0.750 and 0.250. When no unit
      // reached the keep in a loss, the share is written as 0.000 rather than dividing by zero.
      std::snprintf(line, sizeof line, "%d,%s,%d,%d,%d,%d,%.3f\n", s.level, name.c_str(), t.spawned, t.killed, t.keepHits,
                    t.keepHitsInLosses, lossHits ? static_cast<double>(t.keepHitsInLosses) / lossHits : 0.0);
      out += line;
    }
  }
  return out;
}
