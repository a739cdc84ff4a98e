/*
 * Passes each line to standard output, an optional file and the registered sinks, in that order.
 * The switches, the file and the sinks live in one state object, built on first use, so logging
 * works even from other static initialisers. The file takes no part until OpenFile is given a
 * path.
 */
#include "core/services/Log.h"

#include "core/services/Storage.h"

#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

namespace {
struct LogState {
  std::ofstream file;
  bool console = true;
  bool debug = false;
  int nextSink = 1;
  std::vector<std::pair<int, std::function<void(std::string_view)>>> sinks;
};
LogState& State() {
  static LogState state;
  return state;
}
}  // namespace

namespace Log {
void Write(std::string_view line) {
  LogState& s = State();
  if (s.console) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  if (s.file.is_open()) {
    s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
    s.file.put('\n');
    s.file.flush();
  }
  // A sink must not add or remove sinks from inside its call: changing the vector would invalidate
  // this loop.
  for (auto& [id, sink] : s.sinks) sink(line);
}

void Debug(std::string_view line) {
  if (State().debug) Write(line);
}

void SetDebug(bool on) { State().debug = on; }

bool IsDebug() { return State().debug; }

void OpenFile(const std::string& path) {
  LogState& s = State();
  // An empty path just closes the current file; another path is opened for appending, so its
  // earlier lines are kept.
  if (s.file.is_open()) s.file.close();
  if (!path.empty()) s.file.open(path, std::ios::app | std::ios::binary);
}

std::string DefaultFilePath() { return Storage::PathOf("carom-keep.log"); }

void OpenDefaultFile() { OpenFile(DefaultFilePath()); }

int AddSink(std::function<void(std::string_view)> sink) {
  LogState& s = State();
  s.sinks.emplace_back(s.nextSink, std::move(sink));
  return s.nextSink++;
}

void RemoveSink(int id) { std::erase_if(State().sinks, [id](const auto& p) { return p.first == id; }); }

void SetConsole(bool on) { State().console = on; }
}  // namespace Log
