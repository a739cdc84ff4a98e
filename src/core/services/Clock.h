#pragma once
#include <functional>

// The local wall clock.
namespace Clock {
struct DateTime {
  int Year = 1970, Month = 1, Day = 1;  // Month 1..12, Day 1..31
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
  double EpochSeconds = 0;  // seconds since 1970-01-01 00:00 UTC, with fractions
};

// The local date and time now.
DateTime Now();
// Wall-clock seconds since the epoch, with fractions; differences give elapsed real time.
double NowSeconds();
// Whole seconds from `earlier` to `later`, truncated toward zero.
int WholeSecondsBetween(const DateTime& earlier, const DateTime& later);
// Replaces the time source (seconds since the epoch) for tests; an empty function restores the
// system clock.
void SetSource(std::function<double()> epochSeconds);
}  // namespace Clock
