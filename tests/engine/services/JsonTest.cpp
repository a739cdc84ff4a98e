/*
 * Checks that records turn into JSON text and back through their Fields method, and that bad input
 * is reported by source name and field path. The small records here cover the supported kinds of
 * value: numbers, booleans, strings, lists, nested records and lists of records. Most tests
 * compare whole strings or exact message prefixes, so a change in key order, spacing or wording
 * shows up here.
 */
#include "core/services/Json.h"

#include <gtest/gtest.h>

namespace {
struct StatsData {
  int SpeedLevel = 0;
  int BounceLevel = 0;
  int HitPointLevel = 0;
  // The same method serves writing and reading: the visitor gets each member by reference, so it
  // can take the value or replace it. The order of the calls is the order of the keys in the text.
  void Fields(FieldVisitor& v) {
    v("SpeedLevel", SpeedLevel);
    v("BounceLevel", BounceLevel);
    v("HitPointLevel", HitPointLevel);
  }
};

struct Row {
  std::string Name;
  float Share = 0;
  void Fields(FieldVisitor& v) {
    v("Name", Name);
    v("Share", Share);
  }
};

struct Table {
  bool IsActive = true;
  std::vector<int> Levels;
  std::vector<std::string> Tags;
  StatsData Stats;
  std::vector<Row> Rows;
  void Fields(FieldVisitor& v) {
    v("IsActive", IsActive);
    v("Levels", Levels);
    v("Tags", Tags);
    v("Stats", Stats);
    v("Rows", Rows);
  }
};

TEST(Json, RecordIsWrittenCompactInFieldOrder) {
  EXPECT_EQ(Json::ToJson(StatsData{2, 0, 1}), R"({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1})");
  Table t;
  t.IsActive = false;
  t.Levels = {1, 5};
  t.Tags = {"a\"b"};
  // Floats are written in short form, 0.3 and not the longer decimal expansion of 0.3f, and a
  // whole number keeps its ".0".
  t.Rows = {{"x", 0.3f}, {"y", 2.0f}};
  EXPECT_EQ(Json::ToJson(t),
            R"({"IsActive":false,"Levels":[1,5],"Tags":["a\"b"],"Stats":{"SpeedLevel":0,"BounceLevel":0,)"
            R"("HitPointLevel":0},"Rows":[{"Name":"x","Share":0.3},{"Name":"y","Share":2.0}]})");
}

TEST(Json, RoundTripKeepsEveryValue) {
  Table t;
  t.Levels = {3, -4};
  t.Stats = {7, 8, 9};
  t.Rows = {{"ü", 0.1f}};
  Table back = Json::FromJson<Table>(Json::ToJson(t), "t.json");
  EXPECT_EQ(back.Levels, t.Levels);
  EXPECT_EQ(back.Stats.HitPointLevel, 9);
  ASSERT_EQ(back.Rows.size(), 1u);
  EXPECT_EQ(back.Rows[0].Name, "ü");
  // Exact equality is intended: the short text for 0.1f must read back as the very same float.
  EXPECT_EQ(back.Rows[0].Share, 0.1f);
}

TEST(Json, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  // Only keys found in the text overwrite members. SpeedLevel keeps its initial 0, and the list
  // under "Extra" is skipped.
  StatsData s = Json::FromJson<StatsData>(R"({"BounceLevel":3,"Extra":[1]})", "Stats.json");
  EXPECT_EQ(s.SpeedLevel, 0);
  EXPECT_EQ(s.BounceLevel, 3);
}

TEST(Json, ErrorsNameTheSourceAndTheField) {
  struct Case {
    const char* text;
    const char* field;
    const char* words;
  } cases[] = {
      {R"({"SpeedLevel":"2"})", "SpeedLevel", "expected an integer, found a string"},
      {R"({"SpeedLevel":1.5})", "SpeedLevel", "expected an integer"},
      {R"({"SpeedLevel":99999999999})", "SpeedLevel", "out of range"},
      {R"({"SpeedLevel":1e20})", "SpeedLevel", "integer out of range"},
      {R"({"SpeedLevel":-3e10})", "SpeedLevel", "integer out of range"},
      {R"({"SpeedLevel":123456789012345678901234})", "SpeedLevel", "integer out of range"},
      {R"({"Stats":{"BounceLevel":true}})", "Stats.BounceLevel", "expected an integer, found a boolean"},
      {R"({"Rows":[{"Name":"a"},{"Name":3}]})", "Rows[1].Name", "expected a string"},
      {R"({"Levels":[1,"x"]})", "Levels[1]", "expected an integer"},
      {R"({"IsActive":1})", "IsActive", "expected true or false"},
  };
  // The field path picks the record type: paths starting with "Speed" are read as StatsData, the
  // others as Table. "Stats.BounceLevel" starts with "Stats", so it goes to Table, which holds the
  // nested record.
  for (const Case& c : cases) {
    try {
      if (std::string(c.field).rfind("Speed", 0) == 0)
        Json::FromJson<StatsData>(c.text, "Stats.json");
      else
        Json::FromJson<Table>(c.text, "Stats.json");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const JsonError& e) {
      EXPECT_EQ(e.Field(), c.field);
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // source first, then the full path with list indexes, such as Rows[1].Name.
      EXPECT_EQ(what.rfind(std::string("Stats.json: field '") + c.field + "'", 0), 0u) << what;
      EXPECT_NE(what.find(c.words), std::string::npos) << what;
    }
  }
}

TEST(Json, TextThatIsNotAnObjectIsRejectedWithTheFileName) {
  // Empty text, a cut-off object, a list and a bare number. No single field is to blame, so the
  // error carries an empty field path.
  for (const char* text : {"", "{\"SpeedLevel\":", "[1,2]", "5"}) {
    try {
      Json::FromJson<StatsData>(text, "Stats.json");
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const JsonError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("Stats.json: ", 0), 0u) << e.what();
      EXPECT_TRUE(e.Field().empty());
    }
  }
}

TEST(Json, NonFiniteFloatsAreNotWritten) {
  // JSON has no notation for infinity, so writing must throw instead of producing text that no
  // reader accepts.
  Row r{"bad", std::numeric_limits<float>::infinity()};
  EXPECT_THROW(Json::ToJson(r), JsonError);
}
}  // namespace
