#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/navigation/NavBakeFile.h"

// Bakes kept for reuse, found by their key (every byte a bake reads): the last few of this
// process in memory and, where a directory is set, all of them in files there for later runs and
// other processes (the lab's games, the next demo). A kept bake is byte for byte what Recast made
// of the same input. A file also carries the identity of the code that baked it (the program's,
// Recast's and Detour's build ids), so a rebuilt game or an upgraded library bakes afresh; a
// missing, damaged or foreign file is a miss, never an error. Thread-safe.
namespace NavBakeCache {
// The directory for bakes kept between runs; empty (the default): this process's memory only.
void SetDirectory(std::string dir);
std::string Directory();
// Where a game keeps them unless told otherwise: $CAROM_NAV_CACHE when set ("off": nowhere),
// else navmesh/ in $XDG_CACHE_HOME/carom-keep or ~/.cache/carom-keep; nowhere in the browser.
std::string DefaultDirectory();

// At most this many files stay in the directory: the least recently used go first.
inline constexpr size_t kFilesKept = 256;

// The tiles kept for `key`.
bool Take(const std::string& key, std::vector<BakedTile>& tiles);
void Keep(const std::string& key, const std::vector<BakedTile>& tiles);
// Forgets the bakes held in memory, as a new process would start (tests).
void ForgetMemory();
}  // namespace NavBakeCache
