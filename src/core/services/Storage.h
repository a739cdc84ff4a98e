#pragma once
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

// A file operation that failed; the message names the file and the cause.
class StorageError : public std::runtime_error {
 public:
  StorageError(const std::string& path, const std::string& what)
      : std::runtime_error("'" + path + "': " + what), _path(path), _reason(what) {}
  const std::string& Path() const { return _path; }
  // The cause alone, without the file.
  const std::string& Reason() const { return _reason; }

 private:
  std::string _path;
  std::string _reason;
};

// The data directory is held by another running game (see Storage::LockDataDirectory).
class DataDirectoryInUse : public StorageError {
 public:
  using StorageError::StorageError;
};

// The per-user data directory and whole-file text storage. Text is UTF-8 and written without a
// byte-order mark. Every failure throws StorageError naming the file. Main thread only.
namespace Storage {
// The data directory without a trailing '/': the one given to SetDataDirectory (the program's
// --data-dir), else the environment variable CAROM_DATA_DIR, else SDL's per-user preference path
// for ("CaromKeep", "CaromKeep"). It is created when missing.
std::string DataDirectory();
// Overrides the data directory; an empty path returns to the default choice.
void SetDataDirectory(std::string path);
// DataDirectory() + "/" + fileName.
std::string PathOf(std::string_view fileName);

// Makes this process the data directory's only game: an advisory lock on "carom-keep.lock" in
// it, held until the process ends (a crash or a kill releases it too). Temporaries that a
// killed game left there are removed once the lock is held. Throws DataDirectoryInUse, naming
// the other game's process, when another process holds the lock; taking it again in the same
// process does nothing. A read-only directory without a lock file is not locked: no game can
// change anything in it. The browser build keeps its one directory per tab in its page instead.
void LockDataDirectory();
// Lets go of the lock (tests, and a program that changes its data directory).
void UnlockDataDirectory();

// A regular file, or a symbolic link to one.
bool Exists(const std::string& path);
// The whole file; a leading UTF-8 byte-order mark is dropped. Throws when it cannot be read, or
// when it holds more than `maxBytes` (then without reading it).
std::string ReadText(const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max());
// Creates or truncates the file and writes the text.
void WriteText(const std::string& path, std::string_view text);
// Creates the file when missing and adds the text at its end. With `rotateAt`, a file already
// that large is first renamed to "<path>.1" (replacing the previous one), as the log does.
void AppendText(const std::string& path, std::string_view text, unsigned long long rotateAt = 0);
// Writes a temporary file beside `path` (its name unique to this process), forces it to the disk,
// renames it over `path` and forces the directory too: the file holds either its old or its new
// content, never a part, also after a power cut. A `path` that is a symbolic link is written
// through: its target is replaced and the link stays. On failure the old content stays and the
// temporary goes; a directory in the file's place is refused as one.
void WriteTextAtomic(const std::string& path, std::string_view text);
// Renames a damaged file to "<path>.bad" so it is kept but no longer read; when that name is taken
// by an earlier damaged copy, to "<path>.bad.2", "<path>.bad.3", ... Returns the new path.
std::string MoveAside(const std::string& path);
}  // namespace Storage
