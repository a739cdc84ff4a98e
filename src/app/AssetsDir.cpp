/*
 * Finds the assets directory by testing candidates for a build order. A directory given by option
 * or environment is final: it is returned or refused, and the search never runs. Otherwise the
 * working directory is tried, then places derived from the executable's own path, and the first
 * match wins.
 */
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

std::string FindAssetsDirectory(const Options& options, const std::string& executable) {
  auto given = [](const std::string& dir, const std::string& by) {
    if (!HasBuildOrder(dir))
      throw std::invalid_argument(by + ": '" + dir + "' holds no scenes/build.json (pass --assets DIR with the game's assets)");
    return dir;
  };
  if (!options.assetsDir.empty()) return given(options.assetsDir, "option --assets");
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("CAROM_ASSETS"); env && *env) return given(env, "CAROM_ASSETS");
  if (HasBuildOrder("assets")) return "assets";

  std::vector<fs::path> tried;
  const fs::path bin = ExecutableDirectory(executable);
  // Beside the program, then up through a build tree (build/<type>/bin), then installed.
  fs::path dir = bin;
  // From /src/build/release/bin the four turns try bin, release, build and then /src itself.
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    tried.push_back(dir / "assets");
    // The root is its own parent; without this it would be listed again.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  if (bin.has_parent_path() && bin != bin.parent_path())
    tried.push_back(bin.parent_path() / "share" / "carom-keep" / "assets");
  for (const fs::path& candidate : tried)
    if (HasBuildOrder(candidate)) return candidate.lexically_normal().string();
  std::string list = "assets";
  for (const fs::path& candidate : tried) list += ", " + candidate.lexically_normal().string();
  throw std::invalid_argument("the game's assets were not found (looked in " + list +
                              "); pass --assets DIR or set CAROM_ASSETS");
}
