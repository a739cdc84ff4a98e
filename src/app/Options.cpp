/*
 * Turns the argument list into a filled Options or throws, so a caller never gets a half-parsed
 * result. ParseOptions walks the list once: a plain flag sets its field, and an option with a
 * value pulls the next argument through a lambda that moves the shared index, then through a
 * helper that checks it before it is stored. Conflicts between options are tested after the loop,
 * so their order on the command line does not matter. When an option is repeated, the last value
 * wins. HelpText is written by hand, so a changed option, default or range has to be changed there
 * as well.
 */
#include "app/Options.h"

#include "app/OptionValue.h"

#include <cmath>
#include <stdexcept>

namespace {
[[noreturn]] void Bad(const std::string& option, const std::string& value, const std::string& want) {
  BadOptionValue(option, value, want);
}

// Both bounds are inclusive. The callers cast the result without a further check, so the maximum
// passed for an int field must itself fit in an int.
long long Integer(const std::string& option, const std::string& value, long long min, long long max) {
  return OptionInteger(option, value, min, max);
}

// Past this a run would not end in any sensible time (about 11 days).
constexpr double kMaxSeconds = 1000000.0;

// The whole value must be a number: for "12s" the conversion stops after 2 of 3 characters, and
// the length test refuses it. Empty text and numbers too large for a double make std::stod throw,
// which ends in the same message.
float Seconds(const std::string& option, const std::string& value) {
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(value, &used);
  } catch (const std::exception&) {
    Bad(option, value, "a number of seconds in 0..1000000");
  }
  // std::stod accepts "nan" and "inf". NaN would pass both range comparisons, since each is false
  // for it, so the finite test is needed.
  if (used != value.size() || !std::isfinite(v) || v < 0 || v > kMaxSeconds)
    Bad(option, value, "a number of seconds in 0..1000000");
  return static_cast<float>(v);
}

// An empty string in Options means that the option was not given, so accepting one here would drop
// the request without a word. Returns the caller's own string, not a copy.
const std::string& NotEmpty(const std::string& option, const std::string& value) {
  if (value.empty()) throw std::invalid_argument("option " + option + " needs a value that is not empty");
  return value;
}
}  // namespace

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves the loop's own index: with "--frames 10" it steps onto "10", and the loop's increment
    // then steps past it. The next argument is taken whatever it looks like, so "--fps -1" reaches
    // the range check instead of being read as an option. Call it once per option, as each call
    // consumes an argument.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw std::invalid_argument("option " + a + " needs a value");
      return args[++i];
    };
    // Help does not stop the parsing, so a bad option elsewhere on the line still throws.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--autoplay-skill") {
      o.autoplaySkill = value();
      if (o.autoplaySkill != "simple" && o.autoplaySkill != "casual" && o.autoplaySkill != "strong")
        Bad(a, o.autoplaySkill, "simple, casual or strong");
      // Naming a skill turns autoplay on by itself; --autoplay need not be given too, and leaves
      // the skill alone if it is.
      o.autoplay = true;
    }
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--no-nav-cache") o.noNavCache = true;
    else if (a == "--frames") o.frames = static_cast<int>(Integer(a, value(), 0, 100000000));
    else if (a == "--seconds") o.seconds = Seconds(a, value());
    else if (a == "--screenshot") o.screenshot = NotEmpty(a, value());
    else if (a == "--record") o.record = NotEmpty(a, value());
    else if (a == "--replay") o.replay = NotEmpty(a, value());
    else if (a == "--data-dir") o.dataDir = NotEmpty(a, value());
    else if (a == "--assets") o.assetsDir = NotEmpty(a, value());
    // The shared generator takes 32 bits; a larger seed would be cut silently.
    else if (a == "--seed") o.seed = static_cast<uint64_t>(Integer(a, value(), 0, 4294967295LL));
    else if (a == "--level") o.level = static_cast<int>(Integer(a, value(), 1, 1000000));
    else if (a == "--width") o.width = static_cast<int>(Integer(a, value(), 64, 8192));
    else if (a == "--height") o.height = static_cast<int>(Integer(a, value(), 64, 8192));
    else if (a == "--fps") o.fps = static_cast<int>(Integer(a, value(), 0, 1000));
    else throw std::invalid_argument("unknown option '" + a + "' (see --help)");
  }
  if (!o.record.empty() && !o.replay.empty()) throw std::invalid_argument("options --record and --replay cannot be used together");
  // Tests whether each was given, not its value: "--frames 0 --seconds 5" is refused as well.
  if (o.frames && o.seconds) throw std::invalid_argument("options --frames and --seconds cannot be used together");
  return o;
}

std::string HelpText() {
  // A raw string, so quotes and line breaks stand as typed, but a closing bracket directly
  // followed by a quote would end it.
  return R"(Usage: carom-keep [options]

  --help              this list
  --headless          no window and no drawing (null renderer); runs the frames and exits
  --frames N          run N frames, then exit
  --seconds S         run S seconds of game time (at the fixed frame delta when headless), then
                      exit; S up to 1000000
  --screenshot FILE   render offscreen and write the last frame to FILE (PNG)
  --record FILE       record the run's starting progress, frame times, pointer events and seed
                      to FILE
  --replay FILE       replay FILE's frames and pointer events (with its seed unless --seed),
                      from the progress it was recorded from
  --data-dir DIR      keep the save files and the log in DIR instead of the per-user data directory
  --assets DIR        read the game's assets from DIR (default: ./assets, else the ones beside
                      the program)
  --seed N            seed the shared random generator with N (0 to 4294967295)
  --level N           play level N without touching the saved level
  --width W           window width in pixels (default 540)
  --height H          window height in pixels (default 960)
  --fps N             cap the window's frames at N a second (default: the display's refresh rate,
                      60 when unknown; 0: no cap and no vertical sync, for measuring)
  --autoplay          let the game play itself: it starts the wave and aims at the nearest enemy
  --autoplay-skill S  autoplay with skill S: simple (as --autoplay), casual (hurried and a little
                      off) or strong (aims ahead of time)
  --verbose           also log debug lines (each vibration, each analytics report)
  --no-nav-cache      bake every navigation surface afresh, reading and keeping no bake files

Environment:
  CAROM_ASSETS        the assets directory when --assets is not given
  CAROM_DATA_DIR      the data directory when --data-dir is not given
                      (default: ~/.local/share/CaromKeep/CaromKeep)
  CAROM_NAV_CACHE     the directory that keeps navigation surface bakes between runs, or "off"
                      (default: $XDG_CACHE_HOME/carom-keep/navmesh, ~/.cache/carom-keep/navmesh)

Exit codes: 0 the run ended (its frames played, the window closed, SIGTERM or SIGINT);
  1 broken data, or a recording that cannot be replayed here; 2 a bad option value; 3 the data
  directory is in use by another game; 4 the run ended with progress it could not save.
)";
}
