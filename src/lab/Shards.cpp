/*
 * Splits a run's players into shards and writes what identifies each shard's results. RunIdentity
 * gathers the arguments that shape the records with digests of the assets, the program and the
 * save, and Fingerprint shortens that to one hash. StartShard marks the directory unfinished.
 * FinishShard writes the records, then the runs, and only then marks it complete, so that order
 * must stay.
 */
#include "lab/Shards.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "core/data/Json.h"

namespace fs = std::filesystem;

namespace {
// FNV-1a, 64 bits: a check that two runs used the same files, not a defence against forgery.
struct Digest {
  uint64_t h = 14695981039346656037ull;
  void Add(const char* p, size_t n) {
    // Each step depends on the hash so far, so the order of the bytes counts. The unsigned cast
    // keeps bytes above 127 from being sign-extended, which would give other digests where char is
    // signed.
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * 1099511628211ull;
  }
  void Add(const std::string& s) { Add(s.data(), s.size() + 1); }  // with its end, so "ab"+"c" != "a"+"bc"
  void AddFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error(p.string() + ": cannot be read");
    // The last, short block makes read fail but still reports its bytes, hence the second test in
    // the loop. A file of 70000 bytes goes in as 65536 and then 4464.
    char buf[65536];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) Add(buf, static_cast<size_t>(in.gcount()));
  }
  std::string Hex() const {
    char s[17];
    std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(h));
    return s;
  }
};

// Every file under the directory, by its path inside it, in path order.
std::string DirectoryDigest(const fs::path& dir) {
  std::vector<std::pair<std::string, fs::path>> files;
  // Paths relative to the directory let a copy elsewhere give the same digest. Empty directories
  // leave no trace in it.
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files.emplace_back(fs::relative(e.path(), dir).generic_string(), e.path());
  // Directory iteration has no fixed order, so without the sort equal trees could give different
  // digests.
  std::sort(files.begin(), files.end());
  Digest d;
  for (const auto& [name, path] : files) {
    d.Add(name);
    d.AddFile(path);
  }
  return d.Hex();
}

std::string FileDigest(const fs::path& p) {
  Digest d;
  d.AddFile(p);
  return d.Hex();
}

void WriteShardFile(const fs::path& out, const LabOptions& o, bool complete) {
  // The block is half open, while last_seed is inclusive: with first seed 1 and players 33 to 66,
  // the file says seeds 34 to 66.
  const auto [begin, end] = ShardPlayers(o.seeds, o.shard);
  // Worked out afresh on each call, which reads the assets, the program and any save in full.
  const DataValue identity = RunIdentity(o);
  DataValue shard = DataValue::Record();
  shard.Set("shard", DataValue::Integer(o.shard.index));
  shard.Set("shards", DataValue::Integer(o.shard.count));
  shard.Set("first_seed", DataValue::Integer(o.firstSeed + begin));
  shard.Set("last_seed", DataValue::Integer(o.firstSeed + end - 1));
  shard.Set("fingerprint", DataValue::String(Fingerprint(identity)));
  shard.Set("run", identity);
  shard.Set("complete", DataValue::Bool(complete));
  // Written aside and renamed, so a reader never meets half a file.
  const fs::path file = out / "shard.json", part = out / "shard.json.part";
  {
    // The inner block closes the stream before the rename. A failed write throws first and leaves
    // the earlier shard.json in place.
    std::ofstream f(part, std::ios::trunc);
    f << Json::Write(shard, 1) << '\n';
    if (!f.flush()) throw std::runtime_error(part.string() + ": cannot be written");
  }
  fs::rename(part, file);
}
}  // namespace

std::pair<int, int> ShardPlayers(int players, ShardSpec shard) {
  if (shard.count <= 0) return {0, players};
  // Neighbouring shards share a bound, so the blocks neither overlap nor leave gaps. For 100
  // players in 3 shards they are 0 to 33, 33 to 66 and 66 to 100, each without its end. The index
  // counts from 1, and the product is taken in 64 bits so that it cannot overflow. With fewer
  // players than shards, some blocks are empty.
  const auto at = [&](int k) { return static_cast<int>(static_cast<int64_t>(players) * k / shard.count); };
  return {at(shard.index - 1), at(shard.index)};
}

// The shard's own number is left out, because it differs between parts of one run. The order of
// the arguments is fixed, since it ends up in the fingerprint.
std::vector<std::string> RunArguments(const LabOptions& o) {
  std::vector<std::string> a = {"--levels", std::to_string(o.firstLevel) + ".." + std::to_string(o.lastLevel)};
  if (o.population > 0) a.insert(a.end(), {"--population", std::to_string(o.population)});
  else a.insert(a.end(), {"--seeds", std::to_string(o.seeds)});
  a.insert(a.end(), {"--first-seed", std::to_string(o.firstSeed)});
  if (o.skillGiven) a.insert(a.end(), {"--skill", o.skill});
  if (o.population > 0) a.insert(a.end(), {"--population-table", o.populationTable});
  if (o.noUpgrades) a.push_back("--no-upgrades");
  a.insert(a.end(), {"--max-attempts", std::to_string(o.maxAttempts)});
  if (!o.fromSave.empty()) a.insert(a.end(), {"--from-save", o.fromSave});
  return a;
}

DataValue RunIdentity(const LabOptions& o) {
  DataValue arguments = DataValue::List();
  for (const std::string& a : RunArguments(o)) arguments.Push(DataValue::String(a));
  DataValue id = DataValue::Record();
  id.Set("arguments", std::move(arguments));
  id.Set("assets", DataValue::String(DirectoryDigest(o.assetsDir)));
  // On Linux this path leads to the executable of the running process, wherever it was started
  // from.
  id.Set("program", DataValue::String(FileDigest("/proc/self/exe")));
  id.Set("save", DataValue::String(o.fromSave.empty() ? "" : DirectoryDigest(o.fromSave)));
  return id;
}

std::string Fingerprint(const DataValue& identity) {
  Digest d;
  // The written text is hashed, so a change in the JSON layout alone also changes the fingerprint.
  d.Add(Json::Write(identity, -1));
  return d.Hex();
}

void StartShard(const fs::path& out, const LabOptions& o) {
  fs::create_directories(out);
  fs::remove(out / "records.jsonl");
  WriteShardFile(out, o, false);
}

void FinishShard(const fs::path& out, const LabOptions& o, std::vector<AttemptRecord> records, DataValue runs) {
  SortRecords(records);
  {
    std::ofstream f(out / "records.jsonl", std::ios::trunc);
    for (const AttemptRecord& r : records) f << ToJsonLine(r) << '\n';
    if (!f.flush()) throw std::runtime_error((out / "records.jsonl").string() + ": cannot be written");
  }
  DataValue account = DataValue::Record();
  account.Set("runs", std::move(runs));
  // The temporary stream closes at the end of this statement, before the shard is marked complete.
  std::ofstream(out / "runs.json", std::ios::trunc) << Json::Write(account, 1) << '\n';
  WriteShardFile(out, o, true);
}

void SortRecords(std::vector<AttemptRecord>& records) {
  // Being stable, the sort keeps records that agree on all three keys in the order they came.
  std::stable_sort(records.begin(), records.end(), [](const AttemptRecord& a, const AttemptRecord& b) {
    if (a.seed != b.seed) return a.seed < b.seed;
    if (a.level != b.level) return a.level < b.level;
    return a.attempt < b.attempt;
  });
}
