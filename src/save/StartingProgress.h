#pragma once
#include <string>
#include <utility>
#include <vector>

// The progress a run starts from: the save files whose values change how the game plays (the
// level, the wallet and the money still to be paid in, the upgrades, the skin). A recording keeps
// them, so that its replay can start from the same progress or refuse to start from another.
namespace StartingProgress {
// File name and text, in a fixed order.
using Files = std::vector<std::pair<std::string, std::string>>;

// The files as the game would read them from the data directory now: each one that exists, in
// its record's own form (a damaged one is set aside and left out, as the game would do).
Files Capture();
// Whether the files hold the records these file names name; a message naming the file and the
// fault otherwise (empty when they all do).
std::string Problem(const Files& files);
// How the data directory's progress differs from `recorded` (a file the recording does not hold
// counts as its record's defaults, as does a file missing here): one "<file>: <recorded> in the
// recording, <here> here" per file that differs; empty when they play the same.
std::string Difference(const Files& recorded);
// None of the files is in the data directory.
bool IsFresh();
// Writes the files into the data directory (a fresh one).
void Restore(const Files& files);
}  // namespace StartingProgress
