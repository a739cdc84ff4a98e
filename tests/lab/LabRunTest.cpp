/*
 * Runs the lab program as a separate process and checks it by what it leaves behind: its exit
 * status, its output and the records, summary and run list in a scratch directory. Expected
 * figures come in part from the game's own tables in the source tree, and in part from a second
 * run that must give the same bytes. Tests that need broken or changed data copy the assets first
 * and point the program at the copy. The LabSummary tests start no process; they feed hand-made
 * records to Summarise and check the totals and the CSV text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/DataValue.h"
#include "core/data/Json.h"
#include "lab/AttemptRecord.h"
#include "lab/Summary.h"
#include "lab/LabScratch.h"

namespace fs = std::filesystem;

namespace {

// Reads the table from the source tree, so expectations follow when the game's figures are tuned.
DataValue Table(const std::string& name) {
  return Json::ReadFile((fs::path(CAROM_SOURCE_DIR) / "assets" / "tables" / name).string());
}
int64_t Int(const DataValue& record, const char* key) { return record.Find(key)->AsInteger(); }

// A scratch directory for one test's lab runs.
class LabRun : public LabScratch {
 protected:
  LabRun() : LabScratch("carom-lab-test-") {}
  // The lab program with `args`, its results in dir/out; its exit status.
  int Lab(const std::string& out, const std::string& args) {
    // system returns a wait status, not the bare exit code; 0 still means that the command ended
    // normally with code 0. Tests that need the code itself unpack it with WEXITSTATUS.
    return std::system((LabCommand(out, args) + " > /dev/null 2>&1").c_str());
  }
  std::vector<AttemptRecord> Records(const std::string& out) {
    std::vector<AttemptRecord> records;
    // A file that can't be opened gives no records, and a line that FromJsonLine refuses throws
    // and fails the test.
    std::ifstream in(dir / out / "records.jsonl");
    for (std::string line; std::getline(in, line);) records.push_back(FromJsonLine(line));
    return records;
  }
};
}  // namespace

TEST_F(LabRun, TheGamesShareNavigationBakesThroughTheCacheAndPlayTheSameWithOrWithoutThem) {
  const fs::path cache = dir / "cache", unused = dir / "unused";
  // The cache path goes in as an environment variable set in front of the command, for that one
  // process.
  const auto lab = [&](const std::string& out, const fs::path& at, const std::string& more) {
    return std::system(("CAROM_NAV_CACHE='" + at.string() + "' " + LabCommand(out, "--levels 1..2 --seeds 2 --jobs 2 " + more) +
                        " > /dev/null 2>&1")
                           .c_str());
  };
  ASSERT_EQ(lab("cold", cache, ""), 0);
  size_t bakes = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(cache)) bakes += e.path().extension() == ".navbake";
  EXPECT_GT(bakes, 0u);
  ASSERT_EQ(lab("warm", cache, ""), 0);
  ASSERT_EQ(lab("none", unused, "--no-nav-cache"), 0);
  EXPECT_FALSE(fs::exists(unused));
  const std::string cold = ReadFile(dir / "cold" / "records.jsonl");
  // Without this, runs that wrote nothing would compare as equal.
  ASSERT_FALSE(cold.empty());
  EXPECT_EQ(ReadFile(dir / "warm" / "records.jsonl"), cold);
  EXPECT_EQ(ReadFile(dir / "none" / "records.jsonl"), cold);
  EXPECT_EQ(ReadFile(dir / "warm" / "summary.csv"), ReadFile(dir / "cold" / "summary.csv"));
}

TEST_F(LabRun, TwoLevelsTwoSeedsPlayedThroughGiveEveryAttemptAndTheSameRecordsAgain) {
  ASSERT_EQ(Lab("a", "--levels 1..2 --seeds 2 --jobs 2 --skill strong"), 0);
  ASSERT_EQ(Lab("b", "--levels 1..2 --seeds 2 --jobs 2 --skill strong"), 0);
  const std::string first = ReadFile(dir / "a" / "records.jsonl");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, ReadFile(dir / "b" / "records.jsonl"));  // deterministic, whatever order the jobs ran in

  const DataValue rewards = *Table("levels/LevelRewards.json").Find("Rewards");
  const DataValue health = *Table("upgrades/Stats.json").Find("BaseHitPoints");
  const DataValue rows = *Table("levels/LevelParams.json").Find("LevelParrams");
  // Level ranges include both ends, and the first row that covers the level decides; -1 means that
  // none does.
  const auto pointsToWin = [&](int level) -> int64_t {
    for (const DataValue& row : rows.Items())
      if (Int(row, "LevelMin") <= level && level <= Int(row, "LevelMax")) return Int(row, "PointsToWin");
    return -1;
  };
  const std::vector<AttemptRecord> records = Records("a");
  std::map<int, std::vector<const AttemptRecord*>> bySeed;
  // bySeed holds pointers into records, so records must not grow or be moved from while it is in
  // use. File order is kept within each seed.
  for (const AttemptRecord& r : records) bySeed[r.seed].push_back(&r);
  ASSERT_EQ(bySeed.size(), 2u);
  for (auto& [seed, attempts] : bySeed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_TRUE(seed == 1 || seed == 2);
    int level = 1, attempt = 0;
    int wallet = 0;  // a fresh player
    for (const AttemptRecord* r : attempts) {
      // In play order: attempts of level 1 up to its win, then those of level 2.
      if (r->level != level) {
        EXPECT_EQ(r->level, level + 1);
        level = r->level;
        attempt = 0;
      }
      EXPECT_EQ(r->attempt, ++attempt);
      EXPECT_EQ(r->moneyBefore, wallet);
      // The wallet runs on across attempts and levels: 140 before, 110 spent and 35 earned would
      // make the next record start at 65.
      wallet += r->moneyEarned - r->moneySpent;
      EXPECT_GT(r->shots, 0);
      // The record holds this ratio to three decimals, so it can be off by half of the last one: 2
      // / 3 is stored as 0.667.
      EXPECT_NEAR(r->hitsPerShot, static_cast<double>(r->hits) / r->shots, 0.0005);
      EXPECT_LE(r->bestMultiplier, r->hits);
      EXPECT_GT(r->gameSeconds, 0);
      EXPECT_EQ(r->keepHitPointsMax, Int(health[static_cast<size_t>(r->healthLevel)], "Value"));
      if (r->result == "win") {
        // Rewards are indexed by the level number itself, with no shift by one, while health above
        // is indexed by upgrade level.
        EXPECT_EQ(r->moneyEarned, rewards[static_cast<size_t>(r->level)].AsInteger());
        EXPECT_GT(r->keepHitPoints, 0);
      } else {
        EXPECT_EQ(r->result, "lose");
        EXPECT_EQ(r->keepHitPoints, 0);
        EXPECT_LT(r->moneyEarned, rewards[static_cast<size_t>(r->level)].AsInteger());
      }
      // Levels 1 and 2 field small units only; each that got through cost the keep one point,
      // and each kill scored one towards the level's goal.
      ASSERT_EQ(r->kinds.size(), 1u);
      ASSERT_EQ(r->kinds.count("Small"), 1u);
      const KindFigures& small = r->kinds.at("Small");
      EXPECT_EQ(small.keepHits, r->keepHitPointsMax - r->keepHitPoints);
      // Not an equality: units can still be on their way when the attempt ends.
      EXPECT_GE(small.spawned, small.killed + small.keepHits);
      if (r->result == "win") {
        EXPECT_GE(small.killed, pointsToWin(r->level));  // one point a small unit
      }
      if (r->level == 1) {  // no shop and no upgrade cards there
        EXPECT_EQ(r->moneySpent, 0);
        EXPECT_EQ(r->bounceLevel + r->speedLevel + r->healthLevel, 0);
      }
    }
    // The player has to reach level 2 and stop on its win, not on a loss.
    EXPECT_EQ(level, 2);
    EXPECT_EQ(attempts.back()->result, "win");

    // Shots are counted per shot: the autoplayer logs each one it fires, and each level's
    // attempts hold as many as its game's log shows before that level's "game win".
    std::map<int, int> recorded;
    for (const AttemptRecord* r : attempts) recorded[r->level] += r->shots;
    // The run directory is named after the seed and the whole level range, as one game plays both
    // levels.
    std::ifstream log(dir / "a" / "runs" / ("seed" + std::to_string(seed) + "-levels1-2") / "carom-keep.log");
    ASSERT_TRUE(log.good());
    std::map<int, int> logged;
    // Losses leave the level as it is, so shots of repeated attempts add up; only a win line moves
    // on to the next level.
    int playing = 1;
    for (std::string line; std::getline(log, line);) {
      if (line.rfind("Autoplay: shot ", 0) == 0 && line.find(" at (") != std::string::npos) ++logged[playing];
      if (line == "game win") ++playing;
    }
    // Whole maps are compared, so a shot logged after the second win would fail too, under key 3.
    EXPECT_EQ(logged, recorded);
  }

  const DataValue summary = Json::ReadFile((dir / "a" / "summary.json").string());
  ASSERT_TRUE(summary.IsList());
  ASSERT_EQ(summary.Size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Int(summary[i], "level"), static_cast<int64_t>(i) + 1);
    EXPECT_EQ(Int(summary[i], "seeds"), 2);
    EXPECT_EQ(Int(summary[i], "wins"), 2);
  }
  const std::string csv = ReadFile(dir / "a" / "summary.csv");
  EXPECT_EQ(csv.rfind("level,seeds,attempts,wins,win_rate,", 0), 0u);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  const DataValue runs = Json::ReadFile((dir / "a" / "runs.json").string());
  ASSERT_TRUE(runs.Has("runs"));
  EXPECT_EQ(runs.Find("runs")->Size(), 2u);
  for (const DataValue& run : runs.Find("runs")->Items()) EXPECT_EQ(run.Find("stop")->AsString(), "done");
}

TEST_F(LabRun, EachLevelFromASaveStartsWithThatSavesWalletAndSpendsIt) {
  fs::create_directories(dir / "save");
  std::ofstream(dir / "save" / "MoneyData.json") << R"({"Money":1000})";
  ASSERT_EQ(Lab("s", "--levels 3..4 --seeds 1 --jobs 2 --from-save '" + (dir / "save").string() + "'"), 0);
  const std::vector<AttemptRecord> records = Records("s");
  ASSERT_FALSE(records.empty());
  std::map<int, int> firstSeen;
  for (const AttemptRecord& r : records) {
    EXPECT_TRUE(r.level == 3 || r.level == 4);
    // Later attempts start with what the earlier ones left, so only first attempts are compared
    // with the save.
    if (r.attempt == 1) {
      // Every level starts from the save, not from the level before it.
      EXPECT_EQ(r.moneyBefore, 1000);
      EXPECT_GT(r.moneySpent, 0);
      ++firstSeen[r.level];
    }
  }
  // One seed gives exactly one first attempt per level; this also fails if a level was never
  // played.
  EXPECT_EQ(firstSeen[3], 1);
  EXPECT_EQ(firstSeen[4], 1);
  // The save itself is left as it was.
  EXPECT_EQ(ReadFile(dir / "save" / "MoneyData.json"), R"({"Money":1000})");
}

TEST_F(LabRun, BadOptionsAreRefusedByName) {
  EXPECT_NE(Lab("x", "--levels 5..2"), 0);
  EXPECT_NE(Lab("x", "--skill expert"), 0);
  EXPECT_NE(Lab("x", "--from-save '" + (dir / "missing").string() + "'"), 0);
}

TEST_F(LabRun, ABrokenSceneEndsTheRunWithAFailureInsteadOfWaiting) {
  // The break goes into a copy, so other tests and the source tree keep whole assets.
  fs::copy(fs::path(CAROM_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  std::ofstream(dir / "assets" / "templates" / "level" / "Common.json", std::ios::trunc) << "{\"name\": ";
  const std::string command = std::string("timeout 120 '") + CAROM_LAB_PROGRAM + "' --out '" + (dir / "out").string() +
                              "' --assets '" + (dir / "assets").string() + "' --no-charts --levels 1..2 --seeds 2 > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only after a normal exit, so a process killed by a signal must fail
  // here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // not 124: the lab did not wait for the timeout
  // The run list is written even when the games fail, and every run in it says why it stopped.
  const DataValue runs = Json::ReadFile((dir / "out" / "runs.json").string());
  ASSERT_TRUE(runs.Has("runs"));
  ASSERT_GT(runs.Find("runs")->Size(), 0u);
  for (const DataValue& run : runs.Find("runs")->Items()) {
    const std::string& stop = run.Find("stop")->AsString();
    EXPECT_EQ(stop.rfind("the game process failed", 0), 0u) << stop;
  }
}

// Broken data that only shows once a level runs (a navigation surface too fine to bake, found
// when the level starts, after its scene loaded) stops the game as it stops the headless game:
// the run is named as failed, not played on without a surface for the units.
TEST_F(LabRun, BrokenDataFoundWhileALevelRunsEndsTheRunWithAFailure) {
  fs::copy(fs::path(CAROM_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  const fs::path arena = dir / "assets" / "templates" / "level" / "Arena.json";
  std::stringstream text;
  text << std::ifstream(arena).rdbuf();
  std::string json = text.str();
  const std::string field = "\"CellSize\": 2,";
  // If the arena's text changes, the test stops here instead of passing npos to replace.
  ASSERT_NE(json.find(field), std::string::npos);
  // Cells 0.05 wide instead of 2 are 40 times finer along each side, or 1600 times as many over
  // the same flat area.
  json.replace(json.find(field), field.size(), "\"CellSize\": 0.05,");
  std::ofstream(arena, std::ios::trunc) << json;
  const std::string command = std::string("timeout 300 '") + CAROM_LAB_PROGRAM + "' --out '" + (dir / "out").string() +
                              "' --assets '" + (dir / "assets").string() + "' --no-charts --levels 1..1 --seeds 1 2>&1";
  // The output is read back through the pipe, with the error stream joined to it by 2>&1 in the
  // command.
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) output += buf;
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("broken data while a level ran"), std::string::npos) << output;
  EXPECT_NE(output.find("navigation surface could not be built"), std::string::npos) << output;
  const DataValue runs = Json::ReadFile((dir / "out" / "runs.json").string());
  ASSERT_EQ(runs.Find("runs")->Size(), 1u);
  EXPECT_EQ(runs.Find("runs")->Items()[0].Find("stop")->AsString().rfind("the game process failed", 0), 0u);
}

TEST_F(LabRun, TheSceneMapNamesEachLevelsSceneAndAnAddedSceneOnlyTakesLevelsOver) {
  // Asks the program for the scenes of levels 1 to 200 under the given assets. Entry i of the
  // result belongs to level i + 1, which the check on the printed numbers enforces. The output
  // file is overwritten on each call.
  auto map = [&](const fs::path& assets) {
    const fs::path file = dir / "map.txt";
    const std::string command = std::string("'") + CAROM_LAB_PROGRAM + "' --assets '" + assets.string() +
                                "' --scene-map 1..200 > '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<std::string> scenes;
    std::ifstream in(file);
    int level = 0;
    std::string scene;
    while (in >> level >> scene) {
      EXPECT_EQ(level, static_cast<int>(scenes.size()) + 1);
      scenes.push_back(scene);
    }
    return scenes;
  };
  const fs::path assets = fs::path(CAROM_SOURCE_DIR) / "assets";
  const DataValue build = Json::ReadFile((assets / "scenes" / "build.json").string());
  const DataValue& order = *build.Find("scenes");
  const std::vector<std::string> before = map(assets);
  ASSERT_EQ(before.size(), 200u);
  // Entry 0 of the build list is not a level's scene here: level 1 takes entry 1, level 2 entry 2,
  // and so on to the end of the list.
  for (size_t i = 1; i < order.Size(); ++i) EXPECT_EQ(before[i - 1], order[i].AsString());
  // Past the list, scenes are picked again. With five entries, levels 1 to 4 would follow the list
  // and this loop would start at level 5. Such a level avoids entries 1 to 3 and the scene just
  // before it.
  for (size_t level = order.Size(); level <= before.size(); ++level) {
    const std::string& scene = before[level - 1];
    for (size_t i = 1; i <= 3; ++i) EXPECT_NE(scene, order[i].AsString()) << "level " << level;
    EXPECT_NE(scene, before[level - 2]) << "level " << level << " repeats the level before";
  }

  // One more scene at the end of the build: every level keeps its scene or takes the new one.
  fs::create_directories(dir / "assets" / "scenes");
  fs::copy(assets / "scenes", dir / "assets" / "scenes", fs::copy_options::recursive);
  std::string text = ReadFile(assets / "scenes" / "build.json");
  const std::string last = "\"" + order[order.Size() - 1].AsString() + "\"";
  text.replace(text.find(last), last.size(), last + ", \"added\"");
  std::ofstream(dir / "assets" / "scenes" / "build.json", std::ios::trunc) << text;
  const std::vector<std::string> after = map(dir / "assets");
  ASSERT_EQ(after.size(), 200u);
  int moved = 0;
  for (size_t i = 0; i < after.size(); ++i)
    if (after[i] != before[i]) {
      EXPECT_EQ(after[i], "added") << "level " << i + 1 << " moved from " << before[i] << " to " << after[i];
      ++moved;
    }
  // Otherwise a program that ignored the new scene would pass.
  EXPECT_GT(moved, 0);
}

TEST(LabSummary, CountsAttemptsToTheFirstWinPerSeedAndTheSeedsThatNeverWon) {
  auto rec = [](int seed, int level, int attempt, const char* result, double seconds, int spent = 0) {
    AttemptRecord r;
    r.moneySpent = spent;
    r.seed = seed;
    r.level = level;
    r.attempt = attempt;
    r.result = result;
    r.gameSeconds = seconds;
    return r;
  };
  // Level 5: seed 1 wins at once, seed 2 at its third try, seed 3 loses twice and stops.
  const std::vector<AttemptRecord> records = {rec(2, 5, 3, "win", 50), rec(1, 5, 1, "win", 40), rec(2, 5, 1, "lose", 20, 90),
                                              rec(2, 5, 2, "lose", 30), rec(3, 5, 1, "lose", 10), rec(3, 5, 2, "lose", 60)};
  // The records are passed out of play order, so Summarise has to go by the attempt number and not
  // by position.
  const std::vector<LevelSummary> s = Summarise(records);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].level, 5);
  EXPECT_EQ(s[0].seeds, 3);
  EXPECT_EQ(s[0].attempts, 6);
  EXPECT_EQ(s[0].wins, 2);
  // This rate is over attempts: two wins in six, although two of the three seeds won.
  EXPECT_NEAR(s[0].winRate, 2.0 / 6.0, 1e-9);
  EXPECT_EQ(s[0].medianAttemptsToWin, 2.0);  // of 1 and 3
  EXPECT_EQ(s[0].maxAttemptsToWin, 3);
  EXPECT_EQ(s[0].unwonSeeds, 1);
  // With an even count the middle two are averaged: (30 + 40) / 2.
  EXPECT_EQ(s[0].medianSeconds, 35.0);  // of 10, 20, 30, 40, 50, 60
  EXPECT_NEAR(s[0].boughtShare, 1.0 / 3.0, 1e-9);  // only seed 2 bought, before its first try
}

TEST(LabSummary, GivesPerLevelTheFirstTryPassRateQuitsAndTheClosestCall) {
  auto rec = [](int player, int attempt, const char* result, int keepLeft, const char* quit = "") {
    AttemptRecord r;
    r.seed = r.player = player;
    r.level = 4;
    r.attempt = attempt;
    r.result = result;
    r.keepHitPoints = keepLeft;
    r.keepHitPointsMax = 8;
    r.quit = quit;
    return r;
  };
  // Four players: one wins at once with 6 of 8 left, one at the second try with 2 left, one gives
  // up after three losses, one wins at once with 8 left and then quits, bored.
  const std::vector<LevelSummary> s = Summarise({rec(1, 1, "win", 6), rec(2, 1, "lose", 0), rec(2, 2, "win", 2),
                                                 rec(3, 1, "lose", 0), rec(3, 2, "lose", 0),
                                                 rec(3, 3, "lose", 0, "gave up"), rec(4, 1, "win", 8, "bored")});
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].players, 4);
  // Players 1 and 4 won at once, 2 of 4. The attempts add up to 1 + 2 + 3 + 1 = 7, three of them
  // wins, and players 3 and 4 quit.
  EXPECT_DOUBLE_EQ(s[0].firstTryPassRate, 0.5);
  EXPECT_DOUBLE_EQ(s[0].meanAttempts, 7.0 / 4);
  EXPECT_DOUBLE_EQ(s[0].winRate, 3.0 / 7);
  EXPECT_DOUBLE_EQ(s[0].quitRate, 0.5);
  // The smallest share of the keep left in a win: 2 of 8, against 6 of 8 and 8 of 8.
  EXPECT_DOUBLE_EQ(s[0].closestCall, 0.25);
  // With no win there is no closest call, and the CSV leaves it empty.
  const std::vector<LevelSummary> lost = Summarise({rec(3, 1, "lose", 0, "gave up")});
  // A negative value marks that there is none.
  EXPECT_LT(lost[0].closestCall, 0);
  const std::string csv = SummaryCsv(lost);
  // The two commas in a row are the empty closest-call field.
  EXPECT_NE(csv.find(",1,0.000,1.00,0.000,1.000,,"), std::string::npos) << csv;
}

TEST_F(LabRun, APopulationDrawsEachPlayerOnceAndWritesTheirTraitsWithEveryAttempt) {
  ASSERT_EQ(Lab("p", "--population 3 --levels 1..2 --jobs 3"), 0);
  ASSERT_EQ(Lab("q", "--population 3 --levels 1..2 --jobs 3"), 0);
  EXPECT_EQ(ReadFile(dir / "p" / "records.jsonl"), ReadFile(dir / "q" / "records.jsonl"));
  std::map<int, std::vector<AttemptRecord>> byPlayer;
  for (const AttemptRecord& r : Records("p")) byPlayer[r.player].push_back(r);
  ASSERT_EQ(byPlayer.size(), 3u);
  std::vector<double> aims;
  for (auto& [player, attempts] : byPlayer) {
    for (const AttemptRecord& r : attempts) {
      // Exact comparison of doubles holds because equal draws are written and read back as the
      // same digits.
      EXPECT_EQ(r.traits.aimErrorDegrees, attempts.front().traits.aimErrorDegrees);  // one player, one draw
      EXPECT_GT(r.traits.persistence, 0);
    }
    aims.push_back(attempts.front().traits.aimErrorDegrees);
  }
  EXPECT_NE(aims[0], aims[1]);
  // No upgrades: nobody spends, and the traits say so.
  ASSERT_EQ(Lab("n", "--population 2 --levels 2..2 --jobs 2 --no-upgrades"), 0);
  for (const AttemptRecord& r : Records("n")) {
    EXPECT_EQ(r.moneySpent, 0);
    EXPECT_EQ(r.traits.spending, "never");
  }
}

TEST_F(LabRun, CheckCurveFailsNamingTheLevelsOffTheCurve) {
  fs::copy(fs::path(CAROM_SOURCE_DIR) / "assets", dir / "assets", fs::copy_options::recursive);
  // A band no player can meet: level 1 lost at the first try by everyone.
  std::ofstream(dir / "assets" / "tables" / "levels" / "DifficultyCurve.json", std::ios::trunc)
      << R"({"type": "DifficultyCurveSO", "Levels": [{"LevelMin": 1, "LevelMax": 1, "Min": 0.0, "Max": 0.1}]})";
  // Errors go to /dev/null, so the curve message has to arrive on standard output; the second
  // command below joins both streams instead.
  const std::string command = std::string("'") + CAROM_LAB_PROGRAM + "' --out '" + (dir / "out").string() +
                              "' --assets '" + (dir / "assets").string() +
                              "' --no-charts --levels 1..1 --population 2 --jobs 2 --check-curve 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buf[512];
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  // 4 is kept apart from the 1 of a game that failed: the games ran, but the curve was missed.
  EXPECT_EQ(WEXITSTATUS(status), 4);
  // Both players win level 1 at once, which gives a rate of 1.00; less the upper edge of 0.10,
  // that is 0.90 too high.
  EXPECT_NE(output.find("off the curve: level 1: first-try pass rate 1.00 is 0.90 above its band 0.00..0.10"),
            std::string::npos)
      << output;

  // A curve with a wrong field stops the run before any game, naming the file and the field.
  std::ofstream(dir / "assets" / "tables" / "levels" / "DifficultyCurve.json", std::ios::trunc)
      << R"({"type": "DifficultyCurveSO", "Levels": [{"LevelMin": 1, "LevelMax": 1, "Mni": 0.0}]})";
  const std::string bad = std::string("'") + CAROM_LAB_PROGRAM + "' --out '" + (dir / "out2").string() + "' --assets '" +
                          (dir / "assets").string() + "' --no-charts --levels 1..1 --population 2 --check-curve 2>&1";
  pipe = ::popen(bad.c_str(), "r");
  output.clear();
  while (size_t n = std::fread(buf, 1, sizeof buf, pipe)) output.append(buf, n);
  EXPECT_NE(::pclose(pipe), 0);
  EXPECT_NE(output.find("DifficultyCurve.json"), std::string::npos) << output;
  EXPECT_NE(output.find("Mni"), std::string::npos) << output;
  // out2 is new for this run, so records there could only come from games it played.
  EXPECT_FALSE(fs::exists(dir / "out2" / "records.jsonl"));
}

TEST(LabSummary, PerKindFiguresAddUpOverAttemptsAndNameTheKindsThatGotThroughInLosses) {
  AttemptRecord lost, won;
  lost.level = won.level = 5;
  lost.seed = won.seed = 1;
  lost.attempt = 1, won.attempt = 2;
  lost.result = "lose", won.result = "win";
  lost.kinds["Runner"] = {6, 2, 3};
  lost.kinds["Small"] = {10, 8, 1};
  won.kinds["Small"] = {12, 11, 2};
  const std::vector<LevelSummary> summary = Summarise({won, lost});
  ASSERT_EQ(summary.size(), 1u);
  const KindTotals& small = summary[0].kinds.at("Small");
  // Lost and won attempts together: 10 + 12 spawned, 8 + 11 killed, 1 + 2 hits on the keep.
  EXPECT_EQ(small.spawned, 22);
  EXPECT_EQ(small.killed, 19);
  EXPECT_EQ(small.keepHits, 3);
  EXPECT_EQ(small.keepHitsInLosses, 1);
  EXPECT_EQ(summary[0].kinds.at("Runner").keepHitsInLosses, 3);
  // loss_share is the kind's part of all keep hits in losses: Runner has 3 of 3 + 1, Small has 1
  // of 4.
  EXPECT_EQ(KindsCsv(summary),
            "level,kind,spawned,killed,keep_hits,keep_hits_in_losses,loss_share\n"
            "5,Runner,6,2,3,3,0.750\n"
            "5,Small,22,19,3,1,0.250\n");
}
