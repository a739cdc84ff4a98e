#include <gtest/gtest.h>

#include <string>

#include "core/data/DataError.h"
#include "core/data/Json.h"

namespace {
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string ErrorOf(const std::string& text) {
  try {
    Json::Parse(text, "deep.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(JsonDepth, ValuesNestUpTo128LevelsAndDeeperOnesAreRefusedAtTheirLine) {
  EXPECT_EQ(ErrorOf(Nested(128)), "");
  EXPECT_EQ(ErrorOf("{\"a\": " + Nested(127) + "}"), "");
  EXPECT_NE(ErrorOf(Nested(129)).find("deep.json:1: column 129: values nested deeper than 128 levels"), std::string::npos)
      << ErrorOf(Nested(129));
  // A million levels: refused with its place, where building (and freeing) the tree recursed
  // until the stack ran out.
  const std::string million = "{\"scenes\":\n" + Nested(1000000) + "}";
  // Inside the outer record, the 128th bracket is the 129th level.
  EXPECT_NE(ErrorOf(million).find("deep.json:2: column 128: values nested deeper than 128"), std::string::npos);
}
