#include "core/services/Storage.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/platform/Browser.h"
#include "engine/services/FileDescriptor.h"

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
  const std::string cause = ErrnoText();
  const bool closed = std::fclose(f) == 0;
  if (written != text.size() || !flushed || !closed) throw StorageError(path, "write failed: " + cause);
}

// The file a save path stands for: itself, or the end of its chain of symbolic links (a link
// relative to the directory that holds it), so that a save replaces the target and keeps the link.
fs::path WriteTarget(const fs::path& path) {
  fs::path at = path;
  for (int hops = 0; hops < 16; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(at, ec)) return at;
    fs::path next = fs::read_symlink(at, ec);
    if (ec) throw StorageError(path.string(), "cannot follow the symbolic link: " + ec.message());
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  throw StorageError(path.string(), "symbolic links nested too deep (a loop?)");
}

// Forces the directory's entries (a rename in it) to the disk. Best effort: some file systems
// cannot sync a directory, and the rename has happened by then either way.
void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// This process's temporary for `target`: two games, or a game and a killed one's leftovers,
// never share one.
std::string TemporaryFor(const fs::path& target) { return target.string() + ".tmp." + std::to_string(::getpid()); }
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

std::string ReadText(const std::string& path, size_t maxBytes) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) throw StorageError(path, "cannot open for reading: " + ErrnoText());
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) throw StorageError(path, "cannot read: " + ErrnoText());
  if (S_ISDIR(info.st_mode)) throw StorageError(path, "is a directory, not a file");
  if (S_ISREG(info.st_mode) && static_cast<unsigned long long>(info.st_size) > maxBytes)
    throw StorageError(path, "is " + std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
                                 " a file of its kind can hold");
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw StorageError(path, "read failed: " + ErrnoText());
    if (n == 0) break;
    // A file that grows while it is read (or is no regular file) is bounded all the same.
    if (text.size() + static_cast<size_t>(n) > maxBytes)
      throw StorageError(path, "holds more than the " + std::to_string(maxBytes) + " bytes a file of its kind can hold");
    text.append(buffer, static_cast<size_t>(n));
  }
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

void WriteText(const std::string& path, std::string_view text) { WriteFile(path, text); }

void AppendText(const std::string& path, std::string_view text, unsigned long long rotateAt) {
  if (rotateAt > 0) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (!ec && size >= rotateAt) {
      fs::rename(path, path + ".1", ec);
      if (ec) throw StorageError(path, "cannot start a fresh file (moving the full one to .1): " + ec.message());
    }
  }
  WriteFile(path, text, "ab");
}

void WriteTextAtomic(const std::string& path, std::string_view text) {
  const fs::path target = WriteTarget(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) throw StorageError(path, "is a directory, not a file");
  const std::string temporary = TemporaryFor(target);
  auto fail = [&](const std::string& what) {
    ::unlink(temporary.c_str());
    throw StorageError(path, what);
  };
  {
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!file) {
      const std::string cause = ErrnoText();
      // A directory or a link in the temporary's place is none of ours to remove.
      throw StorageError(path, "cannot open for writing: " + cause);
    }
    for (size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(file.Get(), text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail("write failed: " + ErrnoText());
      done += static_cast<size_t>(n);
    }
    // On the disk before the rename, or a power cut could leave the new name on an empty file.
    if (::fsync(file.Get()) != 0) fail("write failed: " + ErrnoText());
    if (file.Close() != 0) fail("write failed: " + ErrnoText());
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) fail("cannot replace: " + ErrnoText());
  SyncDirectory(target.parent_path());
  Browser::PersistData();
}

std::string MoveAside(const std::string& path) {
  // An earlier damaged copy is kept too: the next free name of "<path>.bad", "<path>.bad.2", ...
  std::string aside = path + ".bad";
  for (int n = 2; fs::exists(fs::symlink_status(aside)); ++n) aside = path + ".bad." + std::to_string(n);
  std::error_code ec;
  fs::rename(path, aside, ec);
  // The reason names the new file by its name alone: the path is the error's own.
  if (ec) throw StorageError(path, "cannot move aside to '" + fs::path(aside).filename().string() + "': " + ec.message());
  Browser::PersistData();
  return aside;
}
}  // namespace Storage
