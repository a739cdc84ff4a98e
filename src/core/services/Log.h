#pragma once
#include <functional>
#include <string>
#include <string_view>

// The engine's log: one line per call, to standard output and to the log file when one is open.
namespace Log {
void Write(std::string_view line);
// A diagnostic line written like Write only while debug lines are on (off by default; the
// program's --verbose turns them on).
void Debug(std::string_view line);
void SetDebug(bool on);
bool IsDebug();
// Inside a catch block: writes "Failure in <where>: <the caught exception's message>" (or
// "unknown failure" for one that is no std::exception), for failures the caller handles itself.
void CaughtFailure(std::string_view where);
// Opens (appends to) a log file beside standard output; an empty path closes it. The file is
// kept bounded: once it reaches the rotation size (1 MB unless set) it is renamed to
// "<path>.1", replacing the previous one, and a fresh file is started.
void OpenFile(const std::string& path);
void SetRotationSize(unsigned long long bytes);
unsigned long long RotationSize();
// The program's log file: "<data dir>/carom-keep.log" (see Storage::DataDirectory).
std::string DefaultFilePath();
// Opens (appends to) DefaultFilePath().
void OpenDefaultFile();
// Extra receivers of every line (tests read the log through one). Returns an id for removal.
int AddSink(std::function<void(std::string_view)> sink);
void RemoveSink(int id);
// Standard output on or off (benchmarks and quiet tests switch it off).
void SetConsole(bool on);
}  // namespace Log
