#pragma once
#include <cstdio>
#include <string>

#include "core/services/Clock.h"

// The local time as "YYYY-MM-DDTHH:MM:SS.mmm", for the local service records.
inline std::string LocalTimeText() {
  const Clock::DateTime t = Clock::Now();
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", t.Year, t.Month, t.Day, t.Hour, t.Minute,
                t.Second, t.Millisecond);
  return text;
}
