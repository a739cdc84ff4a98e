/*
 * Turns pointer events into lines of text and back, so that a run can be recorded and later fed to
 * the input again. LoadRecording parses a file into parallel arrays: SampleFrames holds, for each
 * version 2 entry of Samples, an index into FrameDeltas. Player walks these with two cursors,
 * _next for samples and _frame for frames. Recorder writes the same format live through a callback
 * on the PointerInput, so its BeginFrame has to write the frame line before that frame's events
 * are delivered. Save and Recorder both print events through FormatLine, which keeps the two
 * writers in step with the parser.
 */
#include "engine/ui/PointerRecording.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace PointerRecording {
namespace {
// Stops right before the version number: writers append the digit, and ReadHeader cuts off this
// many characters to reach it.
constexpr const char* kHeader = "# carom-keep pointer recording v";

const char* ActionName(PointerAction a) {
  return a == PointerAction::Down ? "down" : a == PointerAction::Move ? "move" : "up";
}
[[noreturn]] void Fail(const std::string& path, int line, const std::string& field, const std::string& text) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": bad " + field + " in \"" + text + "\"");
}

// "# carom-keep pointer recording v2, seed 7": the version and the seed.
void ReadHeader(const std::string& path, const std::string& text, Recording& r) {
  // The caller has already matched the prefix, so the cut stays within the text. For "... v2, seed
  // 7" the stream starts at "2, seed 7".
  std::istringstream fields(text.substr(std::string(kHeader).size()));
  if (!(fields >> r.Version) || r.Version < 1 || r.Version > 2) Fail(path, 1, "version", text);
  std::string word;
  // Number extraction stopped at the comma, so the words left are "," and "seed". Words that are
  // not "seed" are passed over, which lets the screen size in a version 1 header through.
  while (fields >> word)
    if (word == "seed") {
      // Read wider than 32 bits so that 4294967296 is caught by the range test instead of being
      // cut to 0 by the cast.
      unsigned long long seed = 0;
      if (!(fields >> seed) || seed > 0xFFFFFFFFull) Fail(path, 1, "seed", text);
      r.Seed = static_cast<uint32_t>(seed);
    }
}
}  // namespace

std::string FormatLine(const PointerSample& s) {
  // Positions to the last bit of a float, so a replay presses exactly where the run did.
  char buf[128];
  // Nine significant digits bring a float back exactly. The time gets only six decimals, which is
  // why Feed compares with a tolerance.
  std::snprintf(buf, sizeof buf, "%.6f %d %s %.9g %.9g", s.Time, s.PointerId, ActionName(s.Action),
                static_cast<double>(s.Position.x), static_cast<double>(s.Position.y));
  return buf;
}

Recording LoadRecording(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("the recording " + path + " is not a file");
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open the recording " + path);
  Recording out;
  std::string text;
  // Counts blank and comment lines too, so an error names the line an editor shows.
  int line = 0;
  float last = -INFINITY;
  while (std::getline(in, text)) {
    ++line;
    // getline leaves the carriage return of a CRLF ending in the text. Without this cut a blank
    // line would not look empty and would fail as a bad time.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // Only the first line can set the version. A file without this header keeps version 1, and the
    // same text further down is skipped as a comment.
    if (line == 1 && text.rfind(kHeader, 0) == 0) {
      ReadHeader(path, text, out);
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    // In a version 1 file a frame line is not recognised and fails below as a bad time.
    if (out.Version >= 2 && text.rfind("frame", 0) == 0) {
      std::string word;
      float delta = 0;
      fields >> word;
      if (!(fields >> delta) || !std::isfinite(delta) || delta < 0 || delta > kMaxFrameDelta)
        Fail(path, line, "frame delta (0 to 1 s)", text);
      std::string extra;
      if (fields >> extra) Fail(path, line, "line end (extra field)", text);
      out.FrameDeltas.push_back(delta);
      continue;
    }
    // Also guards the index stored below: with no frame yet, size() - 1 would wrap round to a huge
    // value.
    if (out.Version >= 2 && out.FrameDeltas.empty()) Fail(path, line, "order (an event before the first frame line)", text);
    PointerSample s;
    std::string action;
    if (!(fields >> s.Time) || !std::isfinite(s.Time) || s.Time < 0) Fail(path, line, "time", text);
    if (s.Time > kMaxTime) Fail(path, line, "time (past 1000000 s)", text);
    // Equal times pass, as several events can share a frame. Feed needs this order, because it
    // stops at the first sample that is not due.
    if (s.Time < last) Fail(path, line, "time (earlier than the line before)", text);
    if (!(fields >> s.PointerId)) Fail(path, line, "pointer", text);
    if (!(fields >> action)) Fail(path, line, "kind", text);
    if (action == "down") s.Action = PointerAction::Down;
    else if (action == "move") s.Action = PointerAction::Move;
    else if (action == "up") s.Action = PointerAction::Up;
    else Fail(path, line, "kind", text);
    if (!(fields >> s.Position.x) || !std::isfinite(s.Position.x)) Fail(path, line, "x", text);
    if (!(fields >> s.Position.y) || !std::isfinite(s.Position.y)) Fail(path, line, "y", text);
    std::string extra;
    if (fields >> extra) Fail(path, line, "line end (extra field)", text);
    last = s.Time;
    out.Samples.push_back(s);
    // The newest frame line owns the event: after two frame lines the index is 1.
    if (out.Version >= 2) out.SampleFrames.push_back(out.FrameDeltas.size() - 1);
  }
  return out;
}

std::vector<PointerSample> Load(const std::string& path) { return LoadRecording(path).Samples; }

void Save(const std::string& path, const std::vector<PointerSample>& samples, int screenWidth, int screenHeight) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write the recording " + path);
  out << kHeader << "1, screen " << screenWidth << " x " << screenHeight << "\n";
  for (const PointerSample& s : samples) out << FormatLine(s) << "\n";
  if (!out) throw std::runtime_error("cannot write the recording " + path);
}

// The file is opened before the callback is set, so a failed open leaves the input untouched. The
// callback captures this and _input is a reference, so the input must outlive the recorder.
Recorder::Recorder(PointerInput& input, const std::string& path, std::optional<uint32_t> seed) : _input(input) {
  _file = std::fopen(path.c_str(), "w");
  if (!_file) throw std::runtime_error("cannot write the recording " + path);
  std::fprintf(_file, "%s2", kHeader);
  if (seed) std::fprintf(_file, ", seed %u", static_cast<unsigned>(*seed));
  std::fprintf(_file, "\n");
  std::fflush(_file);
  _input.OnDelivered = [this](const PointerSample& s) {
    std::fprintf(_file, "%s\n", FormatLine(s).c_str());
    ++_count;
  };
}

Recorder::~Recorder() {
  // Unhooked before the file closes, since a later delivery would otherwise write through a
  // destroyed recorder.
  _input.OnDelivered = nullptr;
  if (_file) std::fclose(_file);
}

void Recorder::BeginFrame(float delta) {
  // The previous frame's events are complete: flushed together with its line.
  std::fprintf(_file, "frame %.9g\n", static_cast<double>(delta));
  std::fflush(_file);
}

// For version 2, injects the samples of the current frame, then returns its delta and steps on.
// With SampleFrames 0, 0, 2 three calls inject two, none and one sample. Here `now` plays no part,
// so the replay does not depend on the caller's clock.
float Player::BeginFrame(PointerInput& input, float now, float fallback) {
  if (_recording.Version < 2) {
    Feed(input, now + fallback);
    return fallback;
  }
  if (_frame >= _recording.FrameDeltas.size()) return fallback;
  // Equality is enough because the indexes never fall and each frame is visited once, in order.
  while (_next < _recording.Samples.size() && _recording.SampleFrames[_next] == _frame) {
    const PointerSample& s = _recording.Samples[_next++];
    input.Inject(s.Action, s.PointerId, s.Position);
  }
  return _recording.FrameDeltas[_frame++];
}

void Player::Feed(PointerInput& input, float frameTime) {
  // Recorded times are the delivery frame's clock printed to 6 decimals.
  while (_next < _recording.Samples.size() && _recording.Samples[_next].Time <= frameTime + 1e-4f) {
    const PointerSample& s = _recording.Samples[_next++];
    input.Inject(s.Action, s.PointerId, s.Position);
  }
}

bool Player::Finished() const {
  // Version 2 goes by frames, not samples, so quiet frames after the last event are still played.
  if (_recording.Version >= 2) return _frame >= _recording.FrameDeltas.size();
  return _next >= _recording.Samples.size();
}

int64_t Player::FrameCount(float fallback) const {
  if (_recording.Version >= 2) return static_cast<int64_t>(_recording.FrameDeltas.size());
  // A last event at 2 s with a fallback of 0.5 gives 3 / 0.5 + 1 = 7 frames. The fallback must be
  // above zero, as it is the divisor.
  return static_cast<int64_t>((LastTime() + 1.0f) / fallback) + 1;
}
}  // namespace PointerRecording
