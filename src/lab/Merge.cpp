/*
 * Puts the shards of one run back together, so that FinishRun can treat them like a run played in
 * one go. ReadShards first reads and checks the shard.json files, takes the first finished shard
 * as the reference, and holds the others against its count and fingerprint; record files are
 * opened only after that. A finished shard adds its records and its list of runs, while a failed
 * one adds entries saying that its runs were not played. Anything that does not fit ends the merge
 * with an exception, never with a partial result.
 */
#include "lab/Merge.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "core/data/Json.h"
#include "lab/Shards.h"

namespace fs = std::filesystem;

namespace {
// An empty failure marks a finished shard, and only for those are "fingerprint" and "run" known to
// be present.
struct ShardDir {
  std::string dir;
  DataValue file;  // its shard.json
  int index = 0, count = 0;
  std::string failure;  // a shard that failed on its cluster
};

// Marked as not returning because callers go on to use what they have just tested, such as the
// pointer in IntegerField.
[[noreturn]] void Refuse(const std::string& what) { throw std::runtime_error("--merge: " + what); }

int64_t IntegerField(const DataValue& v, const std::string& file, const char* key) {
  const DataValue* f = v.Find(key);
  if (!f || !f->IsInteger()) Refuse(file + ": field '" + key + "' is missing or not a whole number");
  return f->AsInteger();
}

// Strings are joined bare, so the refusal shows the options much as they would be typed.
std::string Joined(const DataValue& list) {
  std::string s;
  for (const DataValue& a : list.Items()) s += (s.empty() ? "" : " ") + (a.IsString() ? a.AsString() : Json::Write(a, -1));
  return s;
}

// How two runs' identities differ, for the refusal.
std::string Difference(const DataValue& a, const DataValue& b) {
  // a is the reference and b the shard being refused. Options are compared first, as they are the
  // difference a user can read directly.
  const DataValue* argsA = a.Find("arguments");
  const DataValue* argsB = b.Find("arguments");
  if (!argsA || !argsB || Json::Write(*argsA, -1) != Json::Write(*argsB, -1))
    return "other options ('" + (argsB ? Joined(*argsB) : std::string("?")) + "' against '" +
           (argsA ? Joined(*argsA) : std::string("?")) + "')";
  // A field missing on either side counts as different.
  for (const char* key : {"assets", "program", "save"}) {
    const DataValue* x = a.Find(key);
    const DataValue* y = b.Find(key);
    if (!x || !y || Json::Write(*x, -1) != Json::Write(*y, -1))
      return std::string("other ") + (std::string(key) == "program" ? "lab program" : key == std::string("save") ? "starting save" : "assets");
  }
  // Reached when the fingerprints differ although the fields above are all equal.
  return "another fingerprint";
}

std::vector<AttemptRecord> ReadRecords(const fs::path& file) {
  std::ifstream in(file);
  if (!in) Refuse(file.string() + ": cannot be read");
  std::vector<AttemptRecord> records;
  std::string line;
  int n = 0;
  while (std::getline(in, line)) {
    // Blank lines are counted before they are skipped, so the number in an error is the line's
    // place in the file.
    ++n;
    if (line.empty()) continue;
    try {
      records.push_back(FromJsonLine(line));
    } catch (const std::exception& e) {
      Refuse(file.string() + ": line " + std::to_string(n) + ": " + e.what());
    }
  }
  return records;
}

// atoi stops at the first character that is not a digit, so "5..12" gives 5. An entry without
// levels gives 0 and sorts to the front.
int RunStart(const DataValue& run) {
  const DataValue* levels = run.Find("levels");
  return levels && levels->IsString() ? std::atoi(levels->AsString().c_str()) : 0;
}
int64_t RunSeed(const DataValue& run) {
  const DataValue* seed = run.Find("seed");
  return seed && seed->IsInteger() ? seed->AsInteger() : 0;
}
}  // namespace

// Works in stages: read each shard.json, choose the reference, check that the set is complete and
// of one run, rebuild the options, then collect records and runs in order of shard index.
MergedRun ReadShards(const LabOptions& merge) {
  std::vector<ShardDir> shards;
  // This points into shards, so it is set only once the list is complete; a later push_back could
  // move the elements.
  const ShardDir* reference = nullptr;  // the first finished shard: the run all must belong to
  for (const std::string& dir : merge.merge) {
    std::error_code ec;
    // With an error code passed in, an output directory that does not exist yet compares as false
    // instead of throwing.
    if (fs::equivalent(merge.out, dir, ec)) Refuse("the output directory " + dir + " is one of the shards");
    const std::string file = (fs::path(dir) / "shard.json").string();
    if (!fs::exists(file)) Refuse(dir + ": no shard.json (not the output of carom-lab --shard)");
    ShardDir s;
    s.dir = dir;
    try {
      s.file = Json::ReadFile(file);
    } catch (const std::exception& e) {
      Refuse(e.what());
    }
    if (!s.file.IsRecord()) Refuse(file + ": not a record");
    s.index = static_cast<int>(IntegerField(s.file, file, "shard"));
    s.count = static_cast<int>(IntegerField(s.file, file, "shards"));
    if (s.count < 1 || s.index < 1 || s.index > s.count) Refuse(file + ": field 'shard' is not one of 1.." + std::to_string(s.count));
    if (const DataValue* f = s.file.Find("failed")) {
      // A "failed" field without usable text becomes "failed", because an empty string would make
      // the shard look finished. Such a shard skips the checks for "complete" and "fingerprint".
      s.failure = f->IsString() && !f->AsString().empty() ? f->AsString() : "failed";
    } else {
      const DataValue* complete = s.file.Find("complete");
      if (!complete || !complete->IsBool() || !complete->AsBool())
        Refuse(dir + ": shard " + std::to_string(s.index) + "/" + std::to_string(s.count) +
               " did not finish (its shard.json is not complete)");
      const DataValue* fp = s.file.Find("fingerprint");
      if (!fp || !fp->IsString() || !s.file.Find("run")) Refuse(file + ": field 'fingerprint' or 'run' is missing");
    }
    shards.push_back(std::move(s));
  }
  for (const ShardDir& s : shards)
    if (s.failure.empty()) {
      reference = &s;
      break;
    }
  // The run's options come from a finished shard, so without one there is nothing to rebuild them
  // from.
  if (!reference) Refuse("no shard finished: there is nothing to merge");
  const int count = reference->count;
  const std::string fingerprint = reference->file.Find("fingerprint")->AsString();
  // Keyed by shard index, so the order of the directories on the command line has no effect on the
  // merged run.
  std::map<int, const ShardDir*> byIndex;
  for (const ShardDir& s : shards) {
    if (s.count != count)
      Refuse(s.dir + ": one of " + std::to_string(s.count) + " shards, but " + reference->dir + " is one of " +
             std::to_string(count));
    // The failure test must come first, as a failed shard may have no fingerprint to look up.
    if (s.failure.empty() && s.file.Find("fingerprint")->AsString() != fingerprint)
      Refuse(s.dir + ": a shard of another run than " + reference->dir + ": " +
             Difference(*reference->file.Find("run"), *s.file.Find("run")));
    // emplace keeps the earlier entry when the index is taken, so at still leads to the first
    // directory for the message.
    auto [at, added] = byIndex.emplace(s.index, &s);
    if (!added) Refuse("shard " + std::to_string(s.index) + "/" + std::to_string(count) + " is given twice (" + at->second->dir + ", " + s.dir + ")");
  }
  for (int k = 1; k <= count; ++k)
    if (!byIndex.count(k)) Refuse("shard " + std::to_string(k) + "/" + std::to_string(count) + " is missing");

  MergedRun run;
  std::vector<std::string> arguments;
  for (const DataValue& a : reference->file.Find("run")->Find("arguments")->Items()) arguments.push_back(a.AsString());
  // Levels, seeds, skill and starting save come from the shards, so they need not be repeated for
  // the merge. The lines below take from this command line only what concerns the output, the
  // charts, the curve check and where the tables are found.
  run.options = ParseLabOptions(arguments);
  run.options.out = merge.out;
  run.options.charts = merge.charts;
  run.options.checkCurve = merge.checkCurve;
  run.options.curveTable = merge.curveTable;
  run.options.assetsDir = merge.assetsDir;
  const LabOptions& o = run.options;

  std::vector<DataValue> runs;
  for (const auto& [index, s] : byIndex) {
    if (!s->failure.empty()) {
      // Its players were not played: each run it held is named with the shard's failure.
      const auto [begin, end] = ShardPlayers(o.seeds, {index, count});
      const std::string stop = "not played: shard " + std::to_string(index) + "/" + std::to_string(count) + " failed (" + s->failure + ")";
      // With first seed 1 and players 4 up to but not including 8, this reports seeds 5..8.
      std::fprintf(stderr, "carom-lab: seeds %d..%d: %s\n", o.firstSeed + begin, o.firstSeed + end - 1, stop.c_str());
      auto add = [&](int seed, int from, int to) {
        DataValue r = DataValue::Record();
        r.Set("seed", DataValue::Integer(seed));
        r.Set("levels", DataValue::String(std::to_string(from) + ".." + std::to_string(to)));
        r.Set("stop", DataValue::String(stop));
        runs.push_back(std::move(r));
      };
      // Names the same runs RunLab would have started: one per player for a play-through, or one
      // per player and level from a save.
      for (int p = begin; p < end; ++p) {
        if (o.fromSave.empty()) add(o.firstSeed + p, o.firstLevel, o.lastLevel);
        else
          for (int level = o.firstLevel; level <= o.lastLevel; ++level) add(o.firstSeed + p, level, level);
      }
      run.failed = true;
      continue;
    }
    std::vector<AttemptRecord> records = ReadRecords(fs::path(s->dir) / "records.jsonl");
    run.records.insert(run.records.end(), records.begin(), records.end());
    const std::string runsFile = (fs::path(s->dir) / "runs.json").string();
    DataValue account;
    try {
      account = Json::ReadFile(runsFile);
    } catch (const std::exception& e) {
      Refuse(e.what());
    }
    const DataValue* list = account.IsRecord() ? account.Find("runs") : nullptr;
    if (!list || !list->IsList()) Refuse(runsFile + ": field 'runs' is missing or not a list");
    for (const DataValue& r : list->Items()) {
      const DataValue* stop = r.Find("stop");
      // The wording is the one RunLab stores for a game that crashed or exited with an error.
      // Finding it makes the merged run end with status 1, as it would have in one go.
      if (stop && stop->IsString() && stop->AsString().rfind("the game process failed", 0) == 0) run.failed = true;
      runs.push_back(r);
    }
  }
  // The one-go run lists its runs by first level, then seed.
  std::stable_sort(runs.begin(), runs.end(), [](const DataValue& a, const DataValue& b) {
    // Shards are appended one after another, so two shards of levels 5..6 arrive as 5, 6, 5, 6.
    // Comparing the first level and then the seed brings the runs of one level back together.
    if (RunStart(a) != RunStart(b)) return RunStart(a) < RunStart(b);
    return RunSeed(a) < RunSeed(b);
  });
  for (DataValue& r : runs) run.runs.Push(std::move(r));
  return run;
}
