/*
 * Queues reported events in memory as JSON lines and appends them to a local file when a send is
 * asked for. A send writes the whole queue as one text and empties it only if that succeeds, while
 * the length limit is kept as events are reported.
 */
#include "core/services/Analytics.h"

#include <nlohmann/json.hpp>

#include <deque>

#include "core/services/Log.h"
#include "core/services/Storage.h"
#include "engine/services/LocalTime.h"

namespace {
struct Queue {
  std::deque<std::string> lines;  // serialised events, oldest first
};
Queue& Pending() {
  static Queue queue;
  return queue;
}
}  // namespace

namespace Analytics {
void ReportEvent(const std::string& name, const Params& params) {
  nlohmann::ordered_json values = nlohmann::ordered_json::object();
  for (const auto& [key, value] : params)
    std::visit([&values, &name = key](const auto& v) { values[name] = v; }, value);  // clang 14: no binding captures
  nlohmann::ordered_json line = {{"event", name}, {"params", values}, {"at", LocalTimeText()}};
  Queue& q = Pending();
  q.lines.push_back(line.dump());
  Log::Debug("Analytics event " + name + " " + values.dump());
  // Checked after every push, so the queue is at most one over the limit and a single pop restores
  // it.
  if (static_cast<int>(q.lines.size()) > MaxQueued) {
    q.lines.pop_front();
    Log::Write("Analytics: more than " + std::to_string(MaxQueued) + " unsent events, the oldest is dropped");
  }
}

void SendQueuedEvents() {
  Queue& q = Pending();
  if (q.lines.empty()) return;
  std::string text;
  for (const std::string& l : q.lines) text += l + "\n";
  try {
    Storage::AppendText(FilePath(), text, RotateAt);
    // Reached only when the append did not throw; otherwise the lines wait for another send.
    q.lines.clear();
  } catch (const std::exception& e) {
    Log::Write(std::string("Analytics: events kept for the next send: ") + e.what());
  }
}

int QueuedCount() { return static_cast<int>(Pending().lines.size()); }

std::string FilePath() { return Storage::PathOf("analytics.jsonl"); }

void Reset() { Pending().lines.clear(); }
}  // namespace Analytics
