#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/services/Storage.h"
#include "engine/services/FileDescriptor.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kLockFile = "carom-keep.lock";

struct Held {
  FileDescriptor file;
  std::string dir;
};
Held& Lock() {
  static Held held;
  return held;
}

// The process id the holder wrote into the lock file, or empty.
std::string HolderOf(const std::string& lockPath) {
  std::string text;
  try {
    text = Storage::ReadText(lockPath, 64);
  } catch (const StorageError&) {
    return {};
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

// Temporaries of saves ("<file>.json.tmp", "<file>.json.tmp.<process>") can only be leftovers
// of a game that was killed while saving once this process holds the directory.
void RemoveLeftoverTemporaries(const std::string& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const size_t at = name.find(".json.tmp");
    if (at == std::string::npos) continue;
    const std::string rest = name.substr(at + 9);
    const bool ours = rest.empty() || (rest.size() > 1 && rest[0] == '.' &&
                                       rest.find_first_not_of("0123456789", 1) == std::string::npos);
    std::error_code ignored;
    if (ours && it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
  }
}
}  // namespace

namespace Storage {
void LockDataDirectory() {
#ifndef __EMSCRIPTEN__
  const std::string dir = DataDirectory();
  Held& held = Lock();
  if (held.file && held.dir == dir) return;
  UnlockDataDirectory();
  const std::string path = dir + "/" + kLockFile;
  FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
  // A read-only directory: the lock file an earlier run left serves, read-only. Without one no
  // game can write there at all, so there is nothing to keep apart; the saves will say so.
  if (!file) file = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return;
  while (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) throw StorageError(path, std::string("cannot lock the data directory: ") + std::strerror(errno));
    const std::string holder = HolderOf(path);
    throw DataDirectoryInUse(dir, "another Carom Keep" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                                      " is using this data directory; only one game at a time may keep its progress "
                                      "in it: close the other one, or pass another --data-dir");
  }
  // The holder's process id, for the message a second game shows.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(file.Get(), 0) == 0) {
    [[maybe_unused]] const ssize_t n = ::write(file.Get(), pid.data(), pid.size());
  }
  held.file = std::move(file);
  held.dir = dir;
  RemoveLeftoverTemporaries(dir);
#endif
}

void UnlockDataDirectory() {
  Held& held = Lock();
  held.file.Close();
  held.dir.clear();
}
}  // namespace Storage
