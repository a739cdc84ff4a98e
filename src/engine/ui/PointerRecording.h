#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ui/PointerInput.h"

// Pointer recordings: a text file. Version 3 (written now) holds the progress the run started
// from, then every frame:
//   # carom-keep pointer recording v3[, seed <n>]
//   level <n>                                  the run's test launch level (--level), if any
//   save <file name> <text>                    each save file there was at the start, as it read
//   frame <delta>                              one line per frame: its unscaled delta in seconds
//   <time> <pointer> <down|move|up> <x> <y>    each event delivered in that frame
// time in the runtime's unscaled seconds at delivery, x and y in screen pixels (y up). A replay
// runs the recorded deltas, so the run it replays is the one recorded whatever clock made it.
// Version 2 files are the same without the start lines; version 1 files (a header line naming
// v1, or none) hold only the events and replay by their times at a fixed delta. Lines starting
// with '#' are comments. A file larger than kMaxBytes, or with a line longer than kMaxLineBytes,
// is refused before it is read whole; errors quote at most a short excerpt of the line.
namespace PointerRecording {

// Times and deltas past these are refused as damaged (a replay that long never ends).
inline constexpr float kMaxTime = 1000000.0f;
inline constexpr float kMaxFrameDelta = 1.0f;
// 64 MiB: some 19 hours of frame lines at 60 a second, fewer with their events.
inline constexpr unsigned long long kMaxBytes = 64ull * 1024 * 1024;
inline constexpr size_t kMaxLineBytes = 4096;

// Where the recorded run started (version 3).
struct Start {
  std::optional<int> Level;                               // --level of the recorded run
  std::vector<std::pair<std::string, std::string>> Saves;  // file name, text
};

struct Recording {
  int Version = 1;
  std::optional<uint32_t> Seed;        // the shared generator's seed of the recorded run
  std::optional<Start> StartedFrom;    // version 3: the progress the run started from
  std::vector<float> FrameDeltas;      // version 2: every frame's delta
  std::vector<PointerSample> Samples;  // in delivery order
  std::vector<size_t> SampleFrames;    // version 2: the frame each sample was delivered in
};

// Loads a recording; throws std::runtime_error naming the file, the line and the field at fault.
Recording LoadRecording(const std::string& path);
// The events alone.
std::vector<PointerSample> Load(const std::string& path);
// Writes a whole version 1 recording; throws std::runtime_error naming the file when it cannot.
void Save(const std::string& path, const std::vector<PointerSample>& samples, int screenWidth, int screenHeight);
std::string FormatLine(const PointerSample& s);

// Writes every frame's delta and every event the input delivers, as it goes; the file is
// flushed every frame so a crash loses at most that frame.
class Recorder {
 public:
  // Writes the header and `start`; throws std::runtime_error naming the file when it cannot be
  // created, or when a start line would be refused by the loader.
  Recorder(PointerInput& input, const std::string& path, std::optional<uint32_t> seed = std::nullopt,
           const Start& start = {});
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  // Call right before each Runtime::Frame(delta), after the frame's events were injected.
  void BeginFrame(float delta);
  size_t Count() const { return _count; }

 private:
  PointerInput& _input;
  std::FILE* _file = nullptr;
  size_t _count = 0;
};

class Player {
 public:
  explicit Player(std::vector<PointerSample> samples) { _recording.Samples = std::move(samples); }
  explicit Player(Recording recording) : _recording(std::move(recording)) {}

  // Before each frame: injects the events due in it and returns the delta to run it with. A
  // version 2 recording gives its frames' deltas and events, then `fallback` once they run out;
  // a version 1 one injects the events timed up to now + fallback and returns `fallback`.
  float BeginFrame(PointerInput& input, float now, float fallback);
  // Version 1: injects the events with Time <= frameTime (+ a small tolerance for float drift).
  void Feed(PointerInput& input, float frameTime);
  bool Finished() const;
  // Frames the recording covers: version 2 its frame count, else up to its last event + 1 s.
  int64_t FrameCount(float fallback) const;
  float LastTime() const { return _recording.Samples.empty() ? 0.0f : _recording.Samples.back().Time; }
  const Recording& Data() const { return _recording; }

 private:
  Recording _recording;
  size_t _next = 0;
  size_t _frame = 0;
};
}  // namespace PointerRecording
