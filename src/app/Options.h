#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's command line.
struct Options {
  bool help = false;
  bool headless = false;
  bool autoplay = false;
  std::string autoplaySkill = "simple";  // --autoplay-skill simple|casual|strong: how the autoplayer aims
  bool verbose = false;
  std::optional<int> frames;
  std::optional<float> seconds;
  std::string screenshot;
  std::string record;
  std::string replay;
  std::string dataDir;
  std::string assetsDir;
  std::optional<uint64_t> seed;
  std::optional<int> level;
  int width = 540;
  int height = 960;
  int fps = -1;  // the window's frame cap; -1 the display's refresh rate, 0 none
  bool noNavCache = false;  // --no-nav-cache: bake every navigation surface afresh, keep no bake files
};

// Parses argv; throws std::invalid_argument with a message naming the option at fault.
Options ParseOptions(const std::vector<std::string>& args);
std::string HelpText();
