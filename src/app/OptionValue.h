#pragma once
#include <stdexcept>
#include <string>

// Command-line values, shared by the game's and the lab's options (header-only: both programs and
// their tests compile the option parsers themselves). Each failure throws std::invalid_argument
// naming the option and the value.
[[noreturn]] inline void BadOptionValue(const std::string& option, const std::string& value, const std::string& want) {
  throw std::invalid_argument("option " + option + ": '" + value + "' is not " + want);
}

inline long long OptionInteger(const std::string& option, const std::string& value, long long min, long long max) {
  size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(value, &used);
  } catch (const std::exception&) {
    BadOptionValue(option, value, "a whole number");
  }
  if (used != value.size()) BadOptionValue(option, value, "a whole number");
  if (v < min || v > max) BadOptionValue(option, value, "in " + std::to_string(min) + ".." + std::to_string(max));
  return v;
}
