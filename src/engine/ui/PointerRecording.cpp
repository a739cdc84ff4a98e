#include "engine/ui/PointerRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace PointerRecording {
namespace {
const char* ActionName(PointerAction a) {
  return a == PointerAction::Down ? "down" : a == PointerAction::Move ? "move" : "up";
}
[[noreturn]] void Fail(const std::string& path, int line, const std::string& field, const std::string& text) {
  throw std::runtime_error(path + ":" + std::to_string(line) + ": bad " + field + " in \"" + text + "\"");
}
}  // namespace

std::string FormatLine(const PointerSample& s) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.6f %d %s %.3f %.3f", s.Time, s.PointerId, ActionName(s.Action), s.Position.x, s.Position.y);
  return buf;
}

std::vector<PointerSample> Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open the recording " + path);
  std::vector<PointerSample> out;
  std::string text;
  int line = 0;
  float last = -INFINITY;
  while (std::getline(in, text)) {
    ++line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    std::istringstream fields(text);
    PointerSample s;
    std::string action;
    if (!(fields >> s.Time) || !std::isfinite(s.Time) || s.Time < 0) Fail(path, line, "time", text);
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
    out.push_back(s);
  }
  return out;
}

void Save(const std::string& path, const std::vector<PointerSample>& samples, int screenWidth, int screenHeight) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write the recording " + path);
  out << "# carom-keep pointer recording v1, screen " << screenWidth << " x " << screenHeight << "\n";
  for (const PointerSample& s : samples) out << FormatLine(s) << "\n";
  if (!out) throw std::runtime_error("cannot write the recording " + path);
}

Recorder::Recorder(PointerInput& input, const std::string& path) : _input(input) {
  _file = std::fopen(path.c_str(), "w");
  if (!_file) throw std::runtime_error("cannot write the recording " + path);
  std::fprintf(_file, "# carom-keep pointer recording v1\n");
  std::fflush(_file);
  _input.OnDelivered = [this](const PointerSample& s) {
    std::fprintf(_file, "%s\n", FormatLine(s).c_str());
    std::fflush(_file);
    ++_count;
  };
}

Recorder::~Recorder() {
  _input.OnDelivered = nullptr;
  if (_file) std::fclose(_file);
}

void Player::Feed(PointerInput& input, float frameTime) {
  // Recorded times are the delivery frame's clock printed to 6 decimals.
  while (_next < _samples.size() && _samples[_next].Time <= frameTime + 1e-4f) {
    const PointerSample& s = _samples[_next++];
    input.Inject(s.Action, s.PointerId, s.Position);
  }
}
}  // namespace PointerRecording
