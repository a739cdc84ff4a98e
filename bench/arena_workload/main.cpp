// The arena workload as a program: `bench_arena [--crowd] N S SEED` runs S seconds of the arena
// with at most N enemies alive and prints its figures, the last line in a fixed form so that runs
// of other engines on the same workload can be compared line for line.
#include <sys/resource.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "arena_workload/Arena.h"

namespace {
bool ParseInt(std::string_view text, long long low, long long high, long long& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size() && out >= low && out <= high;
}

int Usage(const char* why) {
  std::fprintf(stderr, "arena: %s\nusage: bench_arena [--crowd] N S SEED\n"
               "  N     most enemies alive at once (1..100000)\n"
               "  S     seconds simulated at 60 ticks per second (1..86400)\n"
               "  SEED  seed of the spawn points (0..4294967295)\n", why);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  ArenaSettings settings;
  const char* numbers[3];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--crowd") == 0) {
      settings.crowd = true;
    } else if (count < 3) {
      numbers[count++] = argv[i];
    } else {
      return Usage("too many arguments");
    }
  }
  if (count < 3) return Usage("N, S and SEED are needed");
  long long n, s, seed;
  if (!ParseInt(numbers[0], 1, 100000, n)) return Usage("N is not a whole number in 1..100000");
  if (!ParseInt(numbers[1], 1, 86400, s)) return Usage("S is not a whole number in 1..86400");
  if (!ParseInt(numbers[2], 0, 4294967295LL, seed)) return Usage("SEED is not a whole number in 0..4294967295");
  settings.enemies = static_cast<int>(n);
  settings.seconds = static_cast<int>(s);
  settings.seed = static_cast<uint32_t>(seed);

  Arena arena(settings);
  if (!arena.Bake()) {
    std::fprintf(stderr, "arena: the navigation surface could not be built\n");
    return 1;
  }
  ArenaResult r = arena.Run();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  double perEnemyTickNs = r.enemyTicks > 0 ? r.wallMs * 1e6 / static_cast<double>(r.enemyTicks) : 0.0;
  std::printf("arena: mode=%s alive_at_end=%d enemy_ticks=%lld recycled=%lld ns_per_enemy_tick=%.1f\n",
              settings.crowd ? "crowd" : "paths", r.alive, static_cast<long long>(r.enemyTicks),
              static_cast<long long>(r.recycled), perEnemyTickNs);
  std::printf("carom N=%lld S=%lld wall_ms=%.1f bake_ms=%.1f ticks=%lld hits=%lld maxrss_kb=%ld\n", n, s, r.wallMs,
              r.bakeMs, static_cast<long long>(r.ticks), static_cast<long long>(r.hits), usage.ru_maxrss);
  return 0;
}
