/*
 * Checks that Log::CaughtFailure, called inside a catch block, passes the sinks one line naming
 * the task and the failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/services/Log.h"

// A failure a caller handles itself still leaves a line saying what failed.
TEST(Log, ACaughtFailureIsLoggedWithItsMessageOrAsUnknown) {
  std::vector<std::string> lines;
  Log::SetConsole(false);
  const int sink = Log::AddSink([&](std::string_view l) { lines.emplace_back(l); });
  try {
    throw std::runtime_error("disk full");
  } catch (...) {
    Log::CaughtFailure("saving the level");
  }
  try {
    // An int carries no message, so the line ends in "unknown failure".
    throw 7;
  } catch (...) {
    Log::CaughtFailure("reading the level");
  }
  // The sink refers to the local lines, so it must go before they do.
  Log::RemoveSink(sink);
  Log::SetConsole(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"Failure in saving the level: disk full",
                                             "Failure in reading the level: unknown failure"}));
}
