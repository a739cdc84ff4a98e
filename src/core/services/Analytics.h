#pragma once
#include <map>
#include <string>
#include <variant>

// The analytics service client. This build's client keeps everything on the machine: reported
// events wait in memory and a send appends them, one JSON object per line, to
// "<data dir>/analytics.jsonl" ({"event":..., "params":{...}, "at":"<local time>"}). Nothing
// identifies the player. Main thread only.
namespace Analytics {
using Value = std::variant<int, std::string>;
using Params = std::map<std::string, Value>;

// Queues an event with its parameters.
void ReportEvent(const std::string& name, const Params& params);
// Writes the queued events now. A failed write is logged once per send and keeps the events for
// the next send (at most MaxQueued; the oldest are dropped beyond that). Never throws.
void SendQueuedEvents();
// Events reported and not yet written.
int QueuedCount();
// "<data dir>/analytics.jsonl". Once it holds RotateAt bytes, the next send moves it to
// "analytics.jsonl.1" (replacing the previous one) and starts a fresh file, as the log does.
std::string FilePath();
inline constexpr unsigned long long RotateAt = 1024ull * 1024ull;
// Drops the queue (the program's end, or a test starting afresh).
void Reset();
inline constexpr int MaxQueued = 1000;
}  // namespace Analytics
