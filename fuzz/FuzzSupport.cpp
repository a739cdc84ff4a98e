#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/services/Log.h"
#include "core/services/Storage.h"
#include "core/ui/Screen.h"

namespace fs = std::filesystem;

namespace {
// Never freed: the exit handler that removes it runs after static destructors may have.
const fs::path& Scratch() {
  // The process id keeps fuzzers running side by side out of each other's files.
  static const fs::path* dir = new fs::path(fs::temp_directory_path() / ("carom-fuzz-" + std::to_string(::getpid())));
  return *dir;
}
}  // namespace

namespace Fuzz {
const std::string& ShippedAssets() {
  static const std::string dir = [] {
    const char* env = std::getenv("CAROM_ASSETS");
    // An empty variable counts as unset.
    return std::string(env && *env ? env : CAROM_SOURCE_DIR "/assets");
  }();
  return dir;
}

const std::string& MirrorAssets() {
  static const std::string dir = [] {
    const fs::path mirror = Scratch() / "assets";
    // An earlier process with the same id may have left files behind, and creating a link over an
    // existing name would throw.
    fs::remove_all(mirror);
    for (const char* folder : {"scenes", "templates", "tables", "pictures"}) {
      fs::create_directories(mirror / folder);
      for (const fs::directory_entry& e : fs::directory_iterator(fs::path(ShippedAssets()) / folder))
        fs::create_symlink(fs::absolute(e.path()), mirror / folder / e.path().filename());
    }
    return mirror.string();
  }();
  return dir;
}

void WriteAsset(const std::string& relative, const uint8_t* data, size_t size) {
  const fs::path path = fs::path(MirrorAssets()) / relative;
  fs::remove(path);  // a link to a shipped file must not be written through
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const std::string& CleanDataDir() {
  static const std::string dir = (Scratch() / "data").string();
  fs::remove_all(dir);
  fs::create_directories(dir);
  Storage::SetDataDirectory(dir);
  return dir;
}

std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
std::vector<unsigned char> Bytes(const uint8_t* data, size_t size) { return std::vector<unsigned char>(data, data + size); }

void Initialise() {
  Log::SetConsole(false);
  Screen::SetSize(540, 960);
  // The error_code form is used because an exception leaving an exit handler would end in
  // std::terminate.
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
  });
}

// std::abort skips exit handlers, so the scratch directory stays on disk.
void Abort(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  std::abort();
}
}  // namespace Fuzz
