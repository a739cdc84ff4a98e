/*
 * Holds a ready flag and, while it is set, records each app activation as a JSON line in a local
 * file. Without the flag an activation is only logged, and a failed append is caught and logged
 * too.
 */
#include "core/services/Social.h"

#include <nlohmann/json.hpp>

#include "core/services/Log.h"
#include "core/services/Storage.h"
#include "engine/services/LocalTime.h"

namespace {
bool& SocialReady() {
  static bool ready = false;
  return ready;
}
}  // namespace

namespace Social {
bool IsInitialized() { return SocialReady(); }

void Init(std::function<void()> onInitComplete) {
  // Set before the callback runs, so the callback can already report an activation.
  SocialReady() = true;
  if (onInitComplete) onInitComplete();
}

void ActivateApp() {
  if (!SocialReady()) {
    Log::Write("Social: app activation not reported, the client is not initialised");
    return;
  }
  const nlohmann::ordered_json line = {{"event", "activate_app"}, {"at", LocalTimeText()}};
  try {
    Storage::AppendText(FilePath(), line.dump() + "\n", RotateAt);
    Log::Debug("Social: app activation");
  } catch (const std::exception& e) {
    Log::Write(std::string("Social: app activation not recorded: ") + e.what());
  }
}

std::string FilePath() { return Storage::PathOf("social.jsonl"); }

void Reset() { SocialReady() = false; }
}  // namespace Social
