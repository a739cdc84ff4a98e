#include "app/Wiring.h"

#include "core/services/Log.h"

// To be wired at merge: Storage::SetDataDirectory(options.dataDir) and
// Random::InitState(*options.seed) (core/services/Storage.h, Random.h), and --level to the level
// progression. Until then the values are only logged, so the program builds on its own.
void WireServices(const Options& options) {
  if (!options.dataDir.empty()) Log::Write("Data directory: " + options.dataDir + " (storage not wired yet)");
  if (options.seed) Log::Write("Seed: " + std::to_string(*options.seed) + " (random generator not wired yet)");
  if (options.level) Log::Write("Level: " + std::to_string(*options.level) + " (level progression not wired yet)");
}
