/*
 * Passes each line in turn to standard output, the log file if one is open, and the registered
 * sinks. Every function works on one shared state that is created on first use and has no lock.
 * The file's length is counted in memory as lines are written, so the disk is asked for it only on
 * opening, and reaching the limit closes the file and reopens it through the same path that moves
 * a full one aside.
 */
#include "core/services/Log.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {
struct LogState {
  std::ofstream file;
  std::string path;
  unsigned long long size = 0;
  unsigned long long rotateAt = 1024ull * 1024ull;
  bool console = true;
  bool debug = false;
  int nextSink = 1;
  std::vector<std::pair<int, std::function<void(std::string_view)>>> sinks;
};
LogState& State() {
  static LogState state;
  return state;
}

// Opens the file for appending, first moving a full one to "<path>.1".
void OpenBounded(LogState& s) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto existing = fs::file_size(s.path, ec);
  // A missing file makes file_size fail and counts as empty. If the rename below fails, size stays
  // at the full length, so lines still append to the old file and the next Write tries again.
  s.size = ec ? 0 : existing;
  if (s.size >= s.rotateAt) {
    fs::rename(s.path, s.path + ".1", ec);
    if (!ec) s.size = 0;
  }
  s.file.open(s.path, std::ios::app | std::ios::binary);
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
    s.size += line.size() + 1;
    if (s.size >= s.rotateAt) {
      s.file.close();
      OpenBounded(s);
    }
  }
  // A sink must not add or remove sinks from inside its call, because that would invalidate this
  // loop's iterators.
  for (auto& [id, sink] : s.sinks) sink(line);
}

void Debug(std::string_view line) {
  if (State().debug) Write(line);
}

void SetDebug(bool on) { State().debug = on; }

bool IsDebug() { return State().debug; }

void CaughtFailure(std::string_view where) {
  std::string what = "unknown failure";
  try {
    // Outside a catch block there is no current exception, so the text stays "unknown failure".
    if (auto failure = std::current_exception()) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Write("Failure in " + std::string(where) + ": " + what);
}

void OpenFile(const std::string& path) {
  LogState& s = State();
  if (s.file.is_open()) s.file.close();
  s.path = path;
  if (!path.empty()) OpenBounded(s);
}

// Moves nothing by itself; the new limit is first compared at the next Write or open.
void SetRotationSize(unsigned long long bytes) { State().rotateAt = bytes; }

unsigned long long RotationSize() { return State().rotateAt; }

int AddSink(std::function<void(std::string_view)> sink) {
  LogState& s = State();
  s.sinks.emplace_back(s.nextSink, std::move(sink));
  // Ids count up from 1 and are not reused, so a stale id removes nothing.
  return s.nextSink++;
}

void RemoveSink(int id) { std::erase_if(State().sinks, [id](const auto& p) { return p.first == id; }); }

void SetConsole(bool on) { State().console = on; }
}  // namespace Log
