#include "app/AssetsDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace {
bool HasBuildOrder(const fs::path& dir) {
  std::error_code ec;
  // The error_code form makes an unreachable path count as false instead of throwing, so the
  // search goes on.
  return fs::is_regular_file(dir / "scenes" / "build.json", ec);
}

fs::path ExecutableDirectory(const std::string& executable) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || self.empty()) self = fs::absolute(executable, ec);
  return self.parent_path();
}
}  // namespace

std::string DataDirectoryBeside(const std::string& executable) {
  const fs::path bin = ExecutableDirectory(executable);
  return (bin.parent_path() / "share" / "carom-keep").lexically_normal().string();
}

std::string FindAssetsDirectory(const Options& options, const std::string& executable) {
  auto given = [](const std::string& dir, const std::string& by) {
    if (!HasBuildOrder(dir))
      throw std::invalid_argument(by + ": '" + dir + "' holds no scenes/build.json (pass --assets DIR with the game's assets)");
    return dir;
  };
  if (!options.assetsDir.empty()) return given(options.assetsDir, "option --assets");
  if (const char* env = std::getenv("CAROM_ASSETS"); env && *env) return given(env, "CAROM_ASSETS");

  // The program's own copy first (installed, or the build tree's link to its source), so a game
  // started from inside some other checkout still plays with the assets it was built with.
  const fs::path own = fs::path(DataDirectoryBeside(executable)) / "assets";
  if (HasBuildOrder(own)) return own.string();
  if (HasBuildOrder("assets")) return "assets";
  throw std::invalid_argument("the game's assets were not found (looked in " + own.string() +
                              " and ./assets); pass --assets DIR or set CAROM_ASSETS");
}
