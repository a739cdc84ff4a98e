/*
 * Feeds short JSON texts to Json::Parse and checks the values it builds, the line and column it
 * records for them, and the messages of the DataError it throws on bad input. Texts with expected
 * positions count lines and columns from 1. Where an error is expected, ADD_FAILURE sits right
 * after the call, so a parse that wrongly succeeds fails the test instead of passing unnoticed.
 * One test also sends a value through Json::Write and back, and two use Json::ReadFile on paths
 * that can't be read as files.
 */
#include "core/data/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/data/DataError.h"

namespace {

TEST(Json, KeepsIntegersApartFromFloatsAndRecordsKeyOrderAndLines) {
  DataValue v = Json::Parse("{\"b\": 1,\n \"a\": [2.0, \"x\",\n   null, true, {\"z\": -3}]}", "t.json");
  ASSERT_TRUE(v.IsRecord());
  EXPECT_EQ(v.Key(0), "b");
  EXPECT_EQ(v.Key(1), "a");
  EXPECT_TRUE(v.Find("b")->IsInteger());
  const DataValue& a = *v.Find("a");
  EXPECT_EQ(a.Line(), 2);
  EXPECT_TRUE(a[0].IsNumber());
  // 2.0 is whole in value, but the way it is written decides: a decimal point makes it a number
  // that is not an integer.
  EXPECT_FALSE(a[0].IsInteger());
  EXPECT_EQ(a[1].AsString(), "x");
  EXPECT_EQ(a[2].Line(), 3);
  EXPECT_TRUE(a[2].IsNull());
  EXPECT_TRUE(a[3].AsBool());
  EXPECT_EQ(a[4].Find("z")->AsInteger(), -3);
  // A number at the end of a line belongs to that line, despite the parser's look-ahead.
  EXPECT_EQ(v.Find("b")->Line(), 1);
}

TEST(Json, AValuesColumnIsWhereItBegins) {
  DataValue v = Json::Parse("{\"a\": \"x\\\"y\",\n \"b\": -12.5, \"c\": [true, {}]}", "t.json");
  // The pointers lead into v, so v has to outlive the table.
  struct Case {
    const DataValue* value;
    int line, column;
  } cases[] = {
      {&v, 1, 1}, {v.Find("a"), 1, 7}, {v.Find("b"), 2, 7}, {v.Find("c"), 2, 19},
      {&(*v.Find("c"))[0], 2, 20}, {&(*v.Find("c"))[1], 2, 26},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value->Line(), c.line) << c.value->Describe();
    EXPECT_EQ(c.value->Column(), c.column) << c.value->Describe();
  }
}

TEST(Json, ErrorsNameTheSourceLineAndColumn) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\"a\": 1,\n \"b\": }", "t.json:2:7: "},
      {"[1, 2", "t.json:1:"},
      {"{\"a\": 1,\n\n \"a\": 2}", "t.json:3:2: the key \"a\" appears twice"},
  };
  for (const Case& c : cases) {
    try {
      Json::Parse(c.text, "t.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
}

// The parser stops at the value after the gap, often on the next line; the comma is missing at
// the end of the value before it.
TEST(Json, AMissingCommaIsReportedJustAfterTheValueThatLacksIt) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{\"a\": 1\n  \"b\": 2}", "t.json:1:8: expected ',' or '}' after this value: missing comma?"},
      {"{\"a\": \"x\"\n\n  \"b\": 2}", "t.json:1:10: expected ',' or '}' after this value: missing comma?"},
      {"{\"a\": {\"c\": true}\n \"b\": null}", "t.json:1:18: expected ',' or '}'"},
      {"[1\n 2]", "t.json:1:3: expected ',' or ']' after this value: missing comma?"},
      {"[1 22, 3]", "t.json:1:3: expected ',' or ']'"},
      {"[[1, 2]\n  [3]]", "t.json:1:8: expected ',' or ']'"},
      {"[false\n \"x\"]", "t.json:1:7: expected ',' or ']'"},
  };
  for (const Case& c : cases) {
    try {
      Json::Parse(c.text, "t.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // Other mistakes keep the parser's own words at the place it stopped.
  for (const char* text : {"{\"a\" \"b\": 1}", "{\"a\": 1,\n \"b\": }", "[1, 2"}) {
    // These lack a colon, a value and a closing bracket, so a hint about a comma would mislead.
    try {
      Json::Parse(text, "t.json");
      ADD_FAILURE() << "no error for " << text;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()).find("missing comma"), std::string::npos) << e.what();
    }
  }
}

TEST(Json, WrittenTextReadsBackTheSame) {
  DataValue v = Json::Parse(R"({"z": [1, 2.5, "s", false, null], "a": {"k": -7}})", "t");
  DataValue back = Json::Parse(Json::Write(v), "t");
  // An indent of -1 puts everything on one line without spaces, so a single comparison covers
  // values, nesting and key order: z stays before a.
  EXPECT_EQ(Json::Write(back, -1), R"({"z":[1,2.5,"s",false,null],"a":{"k":-7}})");
  EXPECT_TRUE(back.Find("z")->Items()[0].IsInteger());
}

TEST(Json, AMissingFileIsADataErrorNamingIt) {
  EXPECT_THROW(
      {
        try {
          Json::ReadFile("/nonexistent/x.json");
        } catch (const DataError& e) {
          EXPECT_NE(std::string(e.what()).find("/nonexistent/x.json: cannot open the file"), std::string::npos);
          // EXPECT_THROW checks only the type, so the message is read here and the error passed
          // on; without the rethrow the outer check would see no exception.
          throw;
        }
      },
      DataError);
}

}  // namespace

// The s suffix keeps the bytes after the NUL, which a plain C string would drop. The first record
// is 17 characters long, so its NUL is at column 18.
TEST(Json, ANulByteIsNamedWhereItIsAndADirectoryAsOne) {
  using namespace std::string_literals;
  // The library would read up to the NUL and stop: the record before it must not load.
  for (const auto& [text, where] : {std::pair{"{\"LevelNumber\":5}\0garbage"s, "t.json:1:18: "},
                                    std::pair{"{\n  \"name\": \"Tr\0ee\"}"s, "t.json:2:14: "}}) {
    try {
      Json::Parse(text, "t.json");
      ADD_FAILURE() << "no error for a NUL at " << where;
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(where) + "a NUL byte: the file is damaged, or not text");
    }
  }
  try {
    Json::ReadFile(CAROM_SOURCE_DIR "/assets/scenes");
    ADD_FAILURE() << "a directory read as a file";
  } catch (const DataError& e) {
    EXPECT_EQ(std::string(e.what()), CAROM_SOURCE_DIR "/assets/scenes: is a directory, not a file");
  }
}
