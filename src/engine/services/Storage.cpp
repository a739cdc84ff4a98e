/*
 * Finds the data directory and reads, writes and renames files, reporting failed reads and writes
 * as StorageError with the path concerned. PathOf goes through DataDirectory, which picks and
 * creates the directory on every call, so SetDataDirectory takes effect at once for paths built
 * later. The three writers share WriteFile; the atomic one adds a temporary file and a rename.
 */
#include "core/services/Storage.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/Browser.h"

namespace fs = std::filesystem;

namespace {
std::string& Override() {
  static std::string path;
  return path;
}

// The size test keeps a lone "/": "data//" becomes "data", but "/" stays the root.
std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

std::string ErrnoText() { return std::strerror(errno); }

// Writes the whole text and closes the file; throws naming `path` on any failure.
void WriteFile(const std::string& path, std::string_view text, const char* mode = "wb") {
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (!f) throw StorageError(path, "cannot open for writing: " + ErrnoText());
  const size_t written = text.empty() ? 0 : std::fwrite(text.data(), 1, text.size(), f);
  const bool flushed = std::fflush(f) == 0;
  // Taken before fclose, which may change errno.
  const std::string cause = ErrnoText();
  const bool closed = std::fclose(f) == 0;
  if (written != text.size() || !flushed || !closed) throw StorageError(path, "write failed: " + cause);
}
}  // namespace

namespace Storage {
std::string DataDirectory() {
  std::string dir = Override();
  // An override wins over CAROM_DATA_DIR, and that over SDL's per-user path; an empty value counts
  // as unset at each step.
  if (dir.empty()) {
    if (const char* env = std::getenv("CAROM_DATA_DIR"); env && *env) dir = env;
  }
  if (dir.empty()) {
    char* pref = SDL_GetPrefPath("CaromKeep", "CaromKeep");
    if (!pref) throw StorageError("(per-user data directory)", "SDL could not provide it; pass --data-dir");
    dir = pref;
    SDL_free(pref);
  }
  dir = WithoutTrailingSlash(dir);
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw StorageError(dir, "cannot create the data directory: " + ec.message());
  return dir;
}

void SetDataDirectory(std::string path) { Override() = std::move(path); }

std::string PathOf(std::string_view fileName) { return DataDirectory() + "/" + std::string(fileName); }

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

std::string ReadText(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw StorageError(path, "cannot open for reading: " + ErrnoText());
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before fclose.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw StorageError(path, "read failed");
  // Drops a UTF-8 byte order mark, so parsers see the text from its first real character.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

void WriteText(const std::string& path, std::string_view text) { WriteFile(path, text); }

void AppendText(const std::string& path, std::string_view text) { WriteFile(path, text, "ab"); }

void WriteTextAtomic(const std::string& path, std::string_view text) {
  // The temporary sits beside the target so that the rename stays on one file system. Until then
  // the old content is untouched, and a failed write leaves it in place.
  const std::string temporary = path + ".tmp";
  try {
    WriteFile(temporary, text);
  } catch (...) {
    std::error_code ignored;
    if (fs::is_regular_file(temporary, ignored)) fs::remove(temporary, ignored);
    throw;
  }
  std::error_code ec;
  fs::rename(temporary, path, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw StorageError(path, "cannot replace: " + ec.message());
  }
  Browser::PersistData();
}

std::string MoveAside(const std::string& path) {
  // An earlier damaged copy is kept too: the next free name of "<path>.bad", "<path>.bad.2", ...
  std::string aside = path + ".bad";
  // With x.bad and x.bad.2 taken, n has reached 3 and the result is x.bad.3.
  for (int n = 2; fs::exists(aside); ++n) aside = path + ".bad." + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  // The reason names the new file by its name alone: the path is the error's own.
  if (ec) throw StorageError(path, "cannot move aside to '" + fs::path(aside).filename().string() + "': " + ec.message());
  Browser::PersistData();
  return aside;
}
}  // namespace Storage
