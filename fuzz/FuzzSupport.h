#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every fuzz target shares: the shipped assets, a scratch assets directory that mirrors them
// and takes the input as one more file, a scratch data directory for saves, a quiet log, and the
// rule that a loader fails only with its own error.
namespace Fuzz {
// The shipped assets directory ($CAROM_ASSETS, else the source tree's assets/).
const std::string& ShippedAssets();

// A directory of this process whose scenes/, templates/ and tables/ hold links to every shipped
// entry, so names resolve as in the game, plus the files a target writes. Made at the first call.
const std::string& MirrorAssets();
// Writes `data` to MirrorAssets() + "/" + relative.
void WriteAsset(const std::string& relative, const uint8_t* data, size_t size);
// A fresh data directory of this process, set as the game's, emptied at each call.
const std::string& CleanDataDir();

std::string Text(const uint8_t* data, size_t size);
std::vector<unsigned char> Bytes(const uint8_t* data, size_t size);

// Runs a loader on the input: its own error (DataError naming a file) is a clean refusal; any
// other exception escaping is a fault and aborts, so the fuzzer keeps the input.
template <class F>
void ExpectOnlyDataErrors(F&& load);
// Called once from each target's LLVMFuzzerInitialize: silences the log, headless screen.
void Initialise();
[[noreturn]] void Abort(const std::string& why);
}  // namespace Fuzz

#include "core/data/DataError.h"

template <class F>
void Fuzz::ExpectOnlyDataErrors(F&& load) {
  try {
    load();
  } catch (const DataError& e) {
    if (e.File().empty()) Abort(std::string("a DataError names no file: ") + e.what());
  } catch (const std::exception& e) {
    Abort(std::string("an error other than DataError escaped the loader: ") + e.what());
  }
}
