#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

// Expects each of `parts` in `message`, each after the one before: an error that names the file,
// then the base, then the field, in that order.
inline void ExpectInOrder(const std::string& message, const std::vector<std::string>& parts) {
  ASSERT_FALSE(message.empty()) << "the load did not fail";
  size_t at = 0;
  for (const std::string& part : parts) {
    const size_t found = message.find(part, at);
    EXPECT_NE(found, std::string::npos) << "missing \"" << part << "\" in: " << message;
    if (found != std::string::npos) at = found + part.size();
  }
}
