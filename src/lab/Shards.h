#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/data/DataValue.h"
#include "lab/AttemptRecord.h"
#include "lab/LabOptions.h"

// A run split by player: shard K of N plays an equal block of the players, in seed order, and
// writes its records and its runs with the run's identity beside them (shard.json), so that the
// shards of one run, and only those, merge into the results of the run played in one go.

// The players [begin, end), counted from the first seed, of a shard; all of them for none.
std::pair<int, int> ShardPlayers(int players, ShardSpec shard);

// The options that decide a run's records, as the lab's own command line. An option that changes
// what the games play belongs here.
std::vector<std::string> RunArguments(const LabOptions& o);

// What makes shards parts of one run: its arguments and digests of the assets, the lab program
// and the starting save.
DataValue RunIdentity(const LabOptions& o);
std::string Fingerprint(const DataValue& identity);

// shard.json: written unfinished at a shard's start, so that a shard cut short is never taken
// for a finished one, and finished with its records and runs at its end.
void StartShard(const std::filesystem::path& out, const LabOptions& o);
void FinishShard(const std::filesystem::path& out, const LabOptions& o, std::vector<AttemptRecord> records, DataValue runs);

// Records in the results' order: by seed, level and attempt.
void SortRecords(std::vector<AttemptRecord>& records);
