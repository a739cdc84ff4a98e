/*
 * Looks a bake up in a short list in memory, then in a directory of files, and stores a new one in
 * both. Take copies a file hit into memory; Keep remembers the tiles, writes the file and then
 * prunes the directory. One mutex guards the list, the directory name and the log flag, while bake
 * files are read and written outside it. Files are used only when a directory is set and the
 * baking code has an identity, which goes in front of the caller's key.
 */
#include "engine/navigation/NavBakeCache.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "core/services/Log.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/platform/CodeIdentity.h"

namespace fs = std::filesystem;

namespace {
// A program's level scenes fit in memory; the directory keeps every scene of several builds.
constexpr size_t kMemoryBakes = 16;
using NavBakeCache::kFilesKept;
constexpr const char* kSuffix = ".navbake";

struct Kept {
  std::string key;
  std::vector<BakedTile> tiles;
};

// Not recursive: Remember and Directory lock it themselves, so a caller must not hold it when
// calling them.
std::mutex g_mutex;
std::vector<Kept> g_memory;  // newest last
std::string g_directory;
bool g_writeFailureLogged = false;

// The code a bake runs: this program (the tiling, the settings), Recast, Detour, and the maths
// library Recast calls.
const std::string& BakerIdentity() {
  // Worked out once, on first use; the initialisation of a local static is thread-safe.
  static const std::string identity = CodeIdentity({reinterpret_cast<const void*>(&BuildNavMesh),
                                                    reinterpret_cast<const void*>(&rcBuildPolyMesh),
                                                    reinterpret_cast<const void*>(&dtCreateNavMeshData),
                                                    reinterpret_cast<const void*>(static_cast<float (*)(float)>(&::cosf))});
  return identity;
}

std::string FileKey(const std::string& key) { return BakerIdentity() + '\n' + key; }

// The name is only a hash, 16 hex digits. Two keys with the same hash would get the same path, but
// the key stored inside the file tells them apart: Read misses, and the next Write replaces the
// file.
std::string FilePath(const std::string& dir, const std::string& fileKey) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(NavBakeFile::Hash(fileKey)));
  return dir + "/" + name + kSuffix;
}

void Remember(const std::string& key, const std::vector<BakedTile>& tiles) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // Two threads may bake the same key at once; the second copy is dropped, so a key is in the list
  // once.
  for (const Kept& k : g_memory)
    if (k.key == key) return;
  // The order is that of insertion: a hit in Take does not move an entry to the back.
  if (g_memory.size() == kMemoryBakes) g_memory.erase(g_memory.begin());
  g_memory.push_back({key, tiles});
}

// The oldest files past kFilesKept go (never the one just written: file times are coarse), and
// temporaries a killed writer left an hour ago.
void Prune(const std::string& dir, const std::string& written) {
  std::error_code ec;
  std::vector<std::pair<fs::file_time_type, fs::path>> bakes;
  const auto now = fs::file_time_type::clock::now();
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    const fs::path& p = e.path();
    const fs::file_time_type t = e.last_write_time(ec);
    // Another process may have removed the file since it was listed; it is passed over.
    if (ec) continue;
    // A temporary ends in its serial number, as in x.navbake.tmp.812.0 with the extension .0, so
    // it is not counted as a bake.
    if (p.extension() == kSuffix) {
      if (p != written) bakes.emplace_back(t, p);
    }
    else if (p.filename().string().find(std::string(kSuffix) + ".tmp.") != std::string::npos && now - t > std::chrono::hours(1))
      fs::remove(p, ec);
  }
  // The written file and kFilesKept - 1 others stay.
  if (bakes.size() < kFilesKept) return;
  std::sort(bakes.begin(), bakes.end());
  // With 300 other files, 300 - 255 = 45 go, from the oldest end. The return above also keeps this
  // unsigned subtraction from wrapping.
  const size_t surplus = bakes.size() - (kFilesKept - 1);
  for (size_t i = 0; i < surplus; ++i) fs::remove(bakes[i].second, ec);
}
}  // namespace

namespace NavBakeCache {
// Trailing slashes go, since FilePath adds its own: "/tmp/nav//" becomes "/tmp/nav", while "/"
// alone stays.
void SetDirectory(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_directory = std::move(dir);
}

std::string Directory() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_directory;
}

std::string DefaultDirectory() {
#ifdef __EMSCRIPTEN__
  return {};
#else
  if (const char* env = std::getenv("CAROM_NAV_CACHE"); env && *env) return std::string(env) == "off" ? std::string() : env;
  std::string base;
  // A relative XDG_CACHE_HOME is ignored and HOME is tried instead.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::string(home) + "/.cache";
  else
    return {};
  return base + "/carom-keep/navmesh";
#endif
}

bool Take(const std::string& key, std::vector<BakedTile>& tiles) {
  std::string dir;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const Kept& k : g_memory)
      if (k.key == key) {
        tiles = k.tiles;
        return true;
      }
    // Copied under the lock, so that SetDirectory may change it while the file is read.
    dir = g_directory;
  }
  if (dir.empty() || BakerIdentity().empty()) return false;
  const std::string fileKey = FileKey(key);
  const std::string path = FilePath(dir, fileKey);
  if (!NavBakeFile::Read(path, fileKey, tiles)) return false;
  // Kept recent, so pruning takes the bakes no longer played.
  std::error_code ec;
  // A failure here is ignored: the tiles are already read and good to use.
  fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
  Remember(key, tiles);
  return true;
}

void Keep(const std::string& key, const std::vector<BakedTile>& tiles) {
  // Before any file work, so this process can reuse the bake even when the write fails.
  Remember(key, tiles);
  const std::string dir = Directory();
  if (dir.empty() || BakerIdentity().empty()) return;
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string why;
  const std::string fileKey = FileKey(key);
  const std::string path = FilePath(dir, fileKey);
  if (ec)
    why = dir + ": " + ec.message();
  else if (NavBakeFile::Write(path, fileKey, tiles, why))
    Prune(dir, path);
  if (why.empty()) return;
  {
    // Only the first failure of the process is logged; the lock ends before the log is called.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_writeFailureLogged) return;
    g_writeFailureLogged = true;
  }
  Log::Write("Navigation bakes are not kept between runs: " + why);
}

void ForgetMemory() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_memory.clear();
}
}  // namespace NavBakeCache
