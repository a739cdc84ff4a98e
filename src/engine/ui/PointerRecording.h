#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "core/ui/PointerInput.h"

// Pointer recordings: a text file, one delivered event a line,
//   <time> <pointer> <down|move|up> <x> <y>
// time in the runtime's unscaled seconds at delivery, x and y in screen pixels (y up). Lines
// starting with '#' are comments; the first line names the format and the screen size.
namespace PointerRecording {

// Loads a recording; throws std::runtime_error naming the file, the line and the field at fault.
std::vector<PointerSample> Load(const std::string& path);
// Writes a whole recording; throws std::runtime_error naming the file when it cannot.
void Save(const std::string& path, const std::vector<PointerSample>& samples, int screenWidth, int screenHeight);
std::string FormatLine(const PointerSample& s);

// Writes every event the input delivers, as it is delivered; the file is flushed every line so a
// crash loses nothing.
class Recorder {
 public:
  // Throws std::runtime_error naming the file when it cannot be created.
  Recorder(PointerInput& input, const std::string& path);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;
  size_t Count() const { return _count; }

 private:
  PointerInput& _input;
  std::FILE* _file = nullptr;
  size_t _count = 0;
};

// Feeds a recording back: before each frame, Feed(time of that frame) injects every event due by
// then, so with the same frame delta each event reaches the same frame it was recorded in.
class Player {
 public:
  explicit Player(std::vector<PointerSample> samples) : _samples(std::move(samples)) {}
  // Injects the events with Time <= frameTime (+ a small tolerance for float drift).
  void Feed(PointerInput& input, float frameTime);
  bool Finished() const { return _next >= _samples.size(); }
  float LastTime() const { return _samples.empty() ? 0.0f : _samples.back().Time; }

 private:
  std::vector<PointerSample> _samples;
  size_t _next = 0;
};
}  // namespace PointerRecording
