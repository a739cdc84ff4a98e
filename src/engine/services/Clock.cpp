/*
 * Gives the current time from the system clock or from a replacement set with SetSource, and
 * splits it into local calendar fields. Now goes through NowSeconds, so a replacement drives both.
 */
#include "core/services/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace {
std::function<double()>& Source() {
  static std::function<double()> source;
  return source;
}
}  // namespace

namespace Clock {
double NowSeconds() {
  if (Source()) return Source()();
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

DateTime Now() {
  DateTime d;
  d.EpochSeconds = NowSeconds();
  // Rounding down keeps the fraction positive before 1970 too: -0.25 gives -1 and 750
  // milliseconds.
  const double whole = std::floor(d.EpochSeconds);
  const std::time_t t = static_cast<std::time_t>(whole);
  std::tm local{};
  localtime_r(&t, &local);
  d.Year = local.tm_year + 1900;
  d.Month = local.tm_mon + 1;
  d.Day = local.tm_mday;
  d.Hour = local.tm_hour;
  d.Minute = local.tm_min;
  d.Second = local.tm_sec;
  d.Millisecond = static_cast<int>((d.EpochSeconds - whole) * 1000.0);
  return d;
}

int WholeSecondsBetween(const DateTime& earlier, const DateTime& later) {
  // Cuts toward zero: 5.9 gives 5 and -5.9 gives -5.
  return static_cast<int>(std::trunc(later.EpochSeconds - earlier.EpochSeconds));
}

// An empty function brings the system clock back.
void SetSource(std::function<double()> epochSeconds) { Source() = std::move(epochSeconds); }
}  // namespace Clock
