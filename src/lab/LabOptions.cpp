/*
 * Turns the command line into a LabOptions, reading the arguments from left to right so that a
 * repeated option takes its last value, and then checks the combinations that depend on more than
 * one option. The same parser serves three callers: the lab's own start, the worker processes
 * whose arguments Spawn builds, and ReadShards, which parses the arguments stored with a shard.
 * Renaming an option or narrowing its values therefore also affects those two.
 */
#include "lab/LabOptions.h"

#include "app/OptionValue.h"

#include <stdexcept>

namespace {
// Callers rely on this not returning: the checks below go straight on with the value afterwards.
[[noreturn]] void Bad(const std::string& option, const std::string& value, const std::string& want) {
  BadOptionValue(option, value, want);
}

// Both bounds are ints, so a value kept between them survives the narrowing cast.
int Whole(const std::string& option, const std::string& value, int min, int max) {
  return static_cast<int>(OptionInteger(option, value, min, max));
}
}  // namespace

// Starts from the defaults in LabOptions. Values are checked as they are met, but rules between
// options wait until after the loop, so the order on the command line does not matter to them.
LabOptions ParseLabOptions(const std::vector<std::string>& args) {
  LabOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Steps i onto the next argument and returns it, even if it looks like an option itself. a was
    // bound before the step, so it still names the option in later messages.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument("option " + a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--levels" || a == "--scene-map") {
      // --scene-map takes its range in the same form as --levels and writes the same two fields,
      // so the later of the two decides the range.
      if (a == "--scene-map") o.sceneMap = true;
      const std::string v = value();
      // "5..12" splits at position 1 into "5" and, two characters further on, "12". Without dots,
      // "7" becomes the range 7..7.
      const size_t dots = v.find("..");
      if (dots == std::string::npos) {
        o.firstLevel = o.lastLevel = Whole(a, v, 1, 1000000);
      } else {
        o.firstLevel = Whole(a, v.substr(0, dots), 1, 1000000);
        o.lastLevel = Whole(a, v.substr(dots + 2), 1, 1000000);
      }
      if (o.lastLevel < o.firstLevel) Bad(a, v, "a range A..B with A <= B");
    } else if (a == "--seeds") o.seeds = Whole(a, value(), 1, 10000);
    else if (a == "--first-seed") o.firstSeed = Whole(a, value(), 0, 1000000000);
    else if (a == "--jobs") o.jobs = Whole(a, value(), 1, 256);
    else if (a == "--skill") {
      o.skill = value();
      if (o.skill != "simple" && o.skill != "casual" && o.skill != "strong") Bad(a, o.skill, "simple, casual or strong");
      // The default skill is a valid name too, so the text alone cannot tell whether it was asked
      // for. DrawsPlayers needs this flag to let an explicit --skill win over --population.
      o.skillGiven = true;
    } else if (a == "--population") {
      o.population = Whole(a, value(), 1, 10000);
      // One seed is one player, so the population also sets the number of seeds. The two options
      // share this field and the later one wins: --population 100 --seeds 8 plays 8 drawn players.
      o.seeds = o.population;
    } else if (a == "--population-table") o.populationTable = value();
    else if (a == "--no-upgrades") o.noUpgrades = true;
    else if (a == "--check-curve") o.checkCurve = true;
    else if (a == "--curve-table") o.curveTable = value(); else if (a == "--from-save") o.fromSave = value();
    else if (a == "--out") o.out = value();
    else if (a == "--max-attempts") o.maxAttempts = Whole(a, value(), 1, 100000);
    else if (a == "--assets") o.assetsDir = value();
    else if (a == "--no-charts") o.charts = false;
    else if (a == "--no-nav-cache") o.noNavCache = true;
    else if (a == "--shard") {
      const std::string v = value();
      const size_t slash = v.find('/');
      if (slash == std::string::npos) Bad(a, v, "K/N, the K-th of N parts");
      // For "2/4" the count 4 is read from after the slash and the index 2 from before it. Both
      // start at 1, because a count of 0 is how ShardSpec says that the run is not sharded.
      o.shard.count = Whole(a, v.substr(slash + 1), 1, 100000);
      o.shard.index = Whole(a, v.substr(0, slash), 1, 100000);
      if (o.shard.index > o.shard.count) Bad(a, v, "K/N with 1 <= K <= N");
    } else if (a == "--merge") {
      while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.merge.push_back(args[++i]);
      // The loop above takes arguments up to the next one that begins with two dashes, so the list
      // of directories can stand before other options. A directory whose name begins that way
      // would end the list.
      if (o.merge.empty()) throw std::invalid_argument("option --merge needs the shards' directories");
    } else if (a == "--worker") o.worker = true;
    else if (a == "--seed") o.seed = Whole(a, value(), 0, 2000000000);
    else if (a == "--data-dir") o.dataDir = value();
    else if (a == "--records") o.records = value();
    else throw std::invalid_argument("unknown option '" + a + "' (see --help)");
  }
  // Splitting 4 players into 5 parts is refused, since a part would have nobody to play. The seeds
  // are final only now, as --population or --seeds may follow --shard.
  if (o.shard.count && o.shard.count > o.seeds)
    throw std::invalid_argument("option --shard: " + std::to_string(o.shard.count) + " parts of " + std::to_string(o.seeds) +
                                " player(s) would leave some empty (at most one part per player)");
  if (o.shard.count && !o.merge.empty()) throw std::invalid_argument("options --shard and --merge do not go together");
  // A worker has no defaults for these two: they say where its save files and its records go, and
  // Spawn always passes them.
  if (o.worker && (o.dataDir.empty() || o.records.empty()))
    throw std::invalid_argument("option --worker needs --data-dir and --records");
  return o;
}

// The text is written by hand, so the defaults it quotes, such as levels 1..30, 8 seeds and 2
// jobs, have to be kept in step with LabOptions.h, and the status numbers with LabMain.cpp. The
// raw string is printed as it stands, line breaks and indentation included. --worker, --seed,
// --data-dir and --records are left out, as the lab passes them to its own processes.
std::string LabHelpText() {
  return R"(Usage: carom-lab [options]

Plays levels with the autoplayer, headless, in parallel processes, and writes a record per level
attempt (records.jsonl), a summary per level (summary.csv, summary.json), the figures per kind of
unit (kinds.csv) and charts (*.png, through scripts/lab-charts.py and python3-matplotlib) into the
output directory.

  --levels A..B       the levels to record (default 1..30); one number for one level
  --seeds K           K runs per level, seeds S .. S+K-1 (default 8)
  --first-seed S      the first seed (default 1)
  --jobs J            J game processes at a time (default 2)
  --population N      N simulated players, each a fresh player from level 1 whose aim, pauses,
                      bank shots, spending, persistence and boredom are drawn from the
                      population table (seeds S .. S+N-1; the same seed, the same player)
  --population-table NAME
                      the population table under the assets' tables/ (default lab/Population)
  --skill NAME        every player one fixed profile: simple, casual or strong (default strong
                      without --population)
  --no-upgrades       nobody buys an upgrade
  --check-curve       exit with status 4, naming each level and by how much, when a level's
                      first-try pass rate is outside its band of the difficulty curve or its
                      median wave outside the curve's wave band
  --curve-table NAME  the difficulty curve under tables/ (default levels/DifficultyCurve)
  --from-save DIR     start each level A..B afresh from the save files in DIR, one run per level
                      and seed, up to its first win; without it each seed is a fresh player who
                      plays through from level 1 to B with their own wallet and upgrades
  --max-attempts N    a level not won in N attempts ends that run (default 30)
  --out DIR           where the results go (default lab-out)
  --assets DIR        the game's assets (default: $CAROM_ASSETS, else assets)
  --no-charts         skip the charts
  --no-nav-cache      the games bake every navigation surface afresh, reading and keeping no
                      bake files (by default they share the user's cache, $CAROM_NAV_CACHE)
  --shard K/N         play only the K-th of N equal parts of the run's players (1 <= K <= N),
                      writing records.jsonl, runs.json and shard.json (the run's fingerprint:
                      its options, assets and program) into --out; no summary
  --merge DIR...      build the summary, runs.json and charts into --out from the directories
                      of a run's N shards; shards of different runs, a shard given twice or a
                      missing one are refused
  --scene-map A..B    print the scene each level A..B plays, one "LEVEL SCENE" line per level,
                      and play nothing
)";
}
