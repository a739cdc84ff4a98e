#include "core/services/Log.h"
#include "core/services/Storage.h"

// The log's default place is in the data directory, which the engine's storage finds.
namespace Log {
std::string DefaultFilePath() { return Storage::PathOf("carom-keep.log"); }

void OpenDefaultFile() { OpenFile(DefaultFilePath()); }
}  // namespace Log
