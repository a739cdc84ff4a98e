#pragma once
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

bool Exists(const std::string& path);
// The whole file; a leading UTF-8 byte-order mark is dropped. Throws when it cannot be read.
std::string ReadText(const std::string& path);
// Creates or truncates the file and writes the text.
void WriteText(const std::string& path, std::string_view text);
// Creates the file when missing and adds the text at its end.
void AppendText(const std::string& path, std::string_view text);
// Writes a temporary file beside `path`, then renames it over `path`: the file holds either its
// old or its new content, never a part. On failure the old content stays and the temporary goes.
void WriteTextAtomic(const std::string& path, std::string_view text);
// Renames a damaged file to "<path>.bad" so it is kept but no longer read; when that name is taken
// by an earlier damaged copy, to "<path>.bad.2", "<path>.bad.3", ... Returns the new path.
std::string MoveAside(const std::string& path);
}  // namespace Storage
