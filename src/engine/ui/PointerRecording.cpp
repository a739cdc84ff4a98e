/*
 * Turns pointer input into a text log and back. Recorder writes frame and event lines as a run
 * goes, LoadRecording parses such a file strictly into a Recording, and Player walks that
 * Recording and injects its events into a PointerInput again. From version 2 on, SampleFrames runs
 * parallel to Samples and ties an event to the last frame line above it, so a frame line must come
 * before its events. FormatLine and the event parser share one layout and have to change together.
 */
#include "engine/ui/PointerRecording.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace PointerRecording {
namespace {
constexpr const char* kHeader = "# carom-keep pointer recording v";
constexpr int kVersion = 3;

const char* ActionName(PointerAction a) {
  return a == PointerAction::Down ? "down" : a == PointerAction::Move ? "move" : "up";
}

// The start of a line as an error quotes it: a damaged file may hold anything, of any length.
std::string Excerpt(const std::string& text) {
  constexpr size_t kShown = 60;
  std::string shown = text.substr(0, kShown);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (text.size() > kShown) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

[[noreturn]] void Fail(const std::string& path, int line, const std::string& field, const std::string& text) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": bad " + field + " in \"" + Excerpt(text) + "\"");
}

// "# carom-keep pointer recording v3, seed 7": the version and the seed.
void ReadHeader(const std::string& path, const std::string& text, Recording& r) {
  // For a version 3 file "3, seed 7" is left here: the number stops at the comma, the comma is
  // read as a word and passed over, and 7 follows the word seed. Other words, such as the screen
  // size Save writes, are skipped the same way.
  std::istringstream fields(text.substr(std::string(kHeader).size()));
  if (!(fields >> r.Version) || r.Version < 1 || r.Version > kVersion) Fail(path, 1, "version", text);
  std::string word;
  while (fields >> word)
    if (word == "seed") {
      unsigned long long seed = 0;
      if (!(fields >> seed) || seed > 0xFFFFFFFFull) Fail(path, 1, "seed", text);
      r.Seed = static_cast<uint32_t>(seed);
    }
  // An empty Start is what lets LoadRecording accept level and save lines; without it such a line
  // is parsed as an event and fails.
  if (r.Version >= 3) r.StartedFrom = Start{};
}

// A save file's name as a start line gives it: a plain name in the data directory.
bool PlainFileName(const std::string& name) {
  // Slashes and a leading dot are refused, so the name can't be a path. A space is refused because
  // the first space ends the name in a save line.
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return false;
  return true;
}

// "level 3", "save LevelData.json {...}": true when the line is one of them (read into `start`).
bool ReadStartLine(const std::string& path, int line, const std::string& text, Start& start) {
  if (text.rfind("level ", 0) == 0) {
    std::istringstream fields(text.substr(6));
    long long level = 0;
    std::string extra;
    if (start.Level || !(fields >> level) || level < 1 || level > 1000000 || (fields >> extra))
      Fail(path, line, "level (one, 1 to 1000000)", text);
    start.Level = static_cast<int>(level);
    return true;
  }
  if (text.rfind("save ", 0) == 0) {
    // In "save a.json {x}" the name starts at 5 and the space is at 11, so the name is the 6
    // characters between and the text starts at 12, with its own spaces kept.
    const size_t space = text.find(' ', 5);
    const std::string name = text.substr(5, space == std::string::npos ? std::string::npos : space - 5);
    if (!PlainFileName(name)) Fail(path, line, "save file name", text);
    if (space == std::string::npos || space + 1 >= text.size()) Fail(path, line, "save (no text)", text);
    for (const auto& [seen, content] : start.Saves)
      if (seen == name) Fail(path, line, "save (" + name + " given twice)", text);
    start.Saves.emplace_back(name, text.substr(space + 1));
    return true;
  }
  return false;
}

// Reads the file line by line, never holding more than one bounded line.
class LineReader {
 public:
  LineReader(const std::string& path, std::FILE* file) : _path(path), _file(file) {}
  // The next line without its end; false at the end of the file.
  bool Next(std::string& text) {
    text.clear();
    int c;
    // Tells an empty line from the end of the file: a last line without '\n' is still returned,
    // and the result is false when no byte was left.
    bool any = false;
    while ((c = std::getc(_file)) != EOF) {
      any = true;
      if (c == '\n') break;
      // Checked before the byte is added, so `text` holds at most kMaxLineBytes. The line isn't
      // counted yet, hence _line + 1.
      if (text.size() >= kMaxLineBytes)
        throw std::runtime_error(_path + ":" + std::to_string(_line + 1) + ": a line longer than " +
                                 std::to_string(kMaxLineBytes) + " bytes, starting \"" + Excerpt(text) +
                                 "\" (the file is damaged, or not a recording)");
      text.push_back(static_cast<char>(c));
    }
    // getc gives EOF for a read error too; without this check a failed read would pass for a
    // shorter recording.
    if (std::ferror(_file)) throw std::runtime_error("cannot read the recording " + _path);
    if (!any) return false;
    ++_line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return true;
  }
  int Line() const { return _line; }

 private:
  const std::string& _path;
  std::FILE* _file;
  int _line = 0;
};
}  // namespace

std::string FormatLine(const PointerSample& s) {
  // Positions to the last bit of a float, so a replay presses exactly where the run did.
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.6f %d %s %.9g %.9g", s.Time, s.PointerId, ActionName(s.Action),
                static_cast<double>(s.Position.x), static_cast<double>(s.Position.y));
  return buf;
}

Recording LoadRecording(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw std::runtime_error("the recording " + path + " is not a file");
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxBytes)
    throw std::runtime_error("the recording " + path + " is " + std::to_string(size) + " bytes, more than the " +
                             std::to_string(kMaxBytes / (1024 * 1024)) + " MiB a recording may have (some 19 hours of frames)");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) throw std::runtime_error("cannot open the recording " + path);
  LineReader lines(path, file.get());
  Recording out;
  std::string text;
  // Below any valid time, so the first event passes the order check. Equal times pass too, as
  // several events can share a frame.
  float last = -INFINITY;
  unsigned long long read = 0;
  while (lines.Next(text)) {
    const int line = lines.Line();
    // A file that grows while it is read is bounded all the same.
    read += text.size() + 1;
    // The 1 added above stands for the '\n'. A file of exactly kMaxBytes without a final newline
    // counts one too many, which the + 1 here allows.
    if (read > kMaxBytes + 1)
      throw std::runtime_error("the recording " + path + " holds more than the " + std::to_string(kMaxBytes / (1024 * 1024)) +
                               " MiB a recording may have");
    if (line == 1 && text.rfind(kHeader, 0) == 0) {
      ReadHeader(path, text, out);
      continue;
    }
    if (text.empty() || text[0] == '#') continue;
    // Start lines end at the first frame line; a later "level 3" is parsed as an event and fails
    // on its time.
    if (out.StartedFrom && out.FrameDeltas.empty() && ReadStartLine(path, line, text, *out.StartedFrom)) continue;
    std::istringstream fields(text);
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
    // Also guards the frame index taken below: with no frame yet, size() - 1 would wrap around.
    // After two frame lines an event gets index 1.
    if (out.Version >= 2 && out.FrameDeltas.empty()) Fail(path, line, "order (an event before the first frame line)", text);
    PointerSample s;
    std::string action;
    if (!(fields >> s.Time) || !std::isfinite(s.Time) || s.Time < 0) Fail(path, line, "time", text);
    if (s.Time > kMaxTime) Fail(path, line, "time (past 1000000 s)", text);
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
    if (out.Version >= 2) out.SampleFrames.push_back(out.FrameDeltas.size() - 1);
  }
  return out;
}

// Drops the deltas and frame indexes, so a Player built from the result counts as version 1 and
// goes by event times.
std::vector<PointerSample> Load(const std::string& path) { return LoadRecording(path).Samples; }

void Save(const std::string& path, const std::vector<PointerSample>& samples, int screenWidth, int screenHeight) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write the recording " + path);
  out << kHeader << "1, screen " << screenWidth << " x " << screenHeight << "\n";
  for (const PointerSample& s : samples) out << FormatLine(s) << "\n";
  if (!out) throw std::runtime_error("cannot write the recording " + path);
}

Recorder::Recorder(PointerInput& input, const std::string& path, std::optional<uint32_t> seed, const Start& start)
    : _input(input) {
  // Runs before fopen, whose "w" would empty an existing file. The 6 is "save " plus the space
  // after the name: a 14-character name leaves 4076 bytes for the text.
  for (const auto& [name, text] : start.Saves)
    if (!PlainFileName(name) || text.empty() || text.find('\n') != std::string::npos ||
        text.size() + name.size() + 6 > kMaxLineBytes)
      throw std::runtime_error("the recording " + path + " cannot hold the start file " + name);
  _file = std::fopen(path.c_str(), "w");
  if (!_file) throw std::runtime_error("cannot write the recording " + path);
  std::fprintf(_file, "%s%d", kHeader, kVersion);
  if (seed) std::fprintf(_file, ", seed %u", static_cast<unsigned>(*seed));
  std::fprintf(_file, "\n");
  if (start.Level) std::fprintf(_file, "level %d\n", *start.Level);
  for (const auto& [name, text] : start.Saves) std::fprintf(_file, "save %s %s\n", name.c_str(), text.c_str());
  std::fflush(_file);
  // The callback holds `this`. The destructor clears it before closing the file, or a later event
  // would be written to a closed one, so the input has to outlive the recorder.
  _input.OnDelivered = [this](const PointerSample& s) {
    std::fprintf(_file, "%s\n", FormatLine(s).c_str());
    ++_count;
  };
}

Recorder::~Recorder() {
  _input.OnDelivered = nullptr;
  if (_file) std::fclose(_file);
}

void Recorder::BeginFrame(float delta) {
  // The previous frame's events are complete: flushed together with its line.
  std::fprintf(_file, "frame %.9g\n", static_cast<double>(delta));
  std::fflush(_file);
}

float Player::BeginFrame(PointerInput& input, float now, float fallback) {
  if (_recording.Version < 2) {
    // Recorded times are the clock of the frame being run, which is one delta past `now`.
    Feed(input, now + fallback);
    return fallback;
  }
  if (_frame >= _recording.FrameDeltas.size()) return fallback;
  // Loaded frame indexes don't decrease, so draining while equal is enough: with {0, 0, 2}, frame
  // 0 injects two events, frame 1 none and frame 2 the last.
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
  // Goes by frames, not events, so trailing frames without events are still run.
  if (_recording.Version >= 2) return _frame >= _recording.FrameDeltas.size();
  return _next >= _recording.Samples.size();
}

int64_t Player::FrameCount(float fallback) const {
  if (_recording.Version >= 2) return static_cast<int64_t>(_recording.FrameDeltas.size());
  // With the last event at 2 s and a fallback of 0.25, 3 / 0.25 = 12 and the count is 13; without
  // events it is 5. `fallback` must be above zero.
  return static_cast<int64_t>((LastTime() + 1.0f) / fallback) + 1;
}
}  // namespace PointerRecording
