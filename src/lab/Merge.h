#pragma once
#include <vector>

#include "core/data/DataValue.h"
#include "lab/AttemptRecord.h"
#include "lab/LabOptions.h"

// A run put together from its shards' directories, for the results the one-go run writes.
struct MergedRun {
  LabOptions options;  // the run's, with the merge's output choices (--out, charts, curve check)
  std::vector<AttemptRecord> records;
  DataValue runs = DataValue::List();  // in the one-go run's order; a failed shard's players named
  bool failed = false;                 // a game process or a whole shard failed
};

// Reads the shards in `merge.merge`. Throws, naming the directory, when one is not a finished
// shard, belongs to another run (other options, assets, program or save), is given twice, or
// when a shard of the run is missing. A directory whose shard.json says only
// {"shard": K, "shards": N, "failed": REASON} (what a cluster writes for a shard that failed
// twice) stands for that shard: its players are named in the runs with the reason.
MergedRun ReadShards(const LabOptions& merge);
