#include "core/registry/RecordValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/data/Json.h"
#include "core/registry/Declare.h"

namespace {
struct SampleRow {
  std::string Name;
  float Share = 0;
};
struct SampleStats {
  int Speed = 0;
  int Bounce = 0;
};
struct SampleTable {
  bool IsActive = true;
  std::vector<int> Levels;
  std::vector<std::string> Tags;
  SampleStats Stats;
  std::vector<SampleRow> Rows;
};
struct SampleSetterOnly {
  int value = 0;
  void Set(int v) { value = v; }
};

std::string Text(const SampleTable& t) { return Json::Write(RecordValue::Write(t), -1); }
SampleTable Parsed(const std::string& text) {
  SampleTable t;
  RecordValue::Read(t, Json::Parse(text, "t.json"));
  return t;
}
}  // namespace

CAROM_DECLARE(SampleRow, d) { d.Field("Name", &SampleRow::Name).Field("Share", &SampleRow::Share); }
CAROM_DECLARE(SampleStats, d) { d.Field("Speed", &SampleStats::Speed).Field("Bounce", &SampleStats::Bounce); }
CAROM_DECLARE(SampleTable, d) {
  d.Field("IsActive", &SampleTable::IsActive)
      .Field("Levels", &SampleTable::Levels)
      .Field("Tags", &SampleTable::Tags)
      .Field("Stats", &SampleTable::Stats)
      .Field("Rows", &SampleTable::Rows);
}
CAROM_DECLARE(SampleSetterOnly, d) { d.Setter("Value", &SampleSetterOnly::Set); }

TEST(RecordValue, FieldsAreWrittenInDeclaredOrderWithFloatsInTheirShortestForm) {
  SampleTable t;
  t.IsActive = false;
  t.Levels = {1, 5};
  t.Tags = {"a\"b"};
  t.Rows = {{"x", 0.3f}, {"y", 2.0f}};
  EXPECT_EQ(Text(t), R"({"IsActive":false,"Levels":[1,5],"Tags":["a\"b"],"Stats":{"Speed":0,"Bounce":0},)"
                     R"("Rows":[{"Name":"x","Share":0.3},{"Name":"y","Share":2.0}]})");
}

TEST(RecordValue, ARoundTripKeepsEveryValue) {
  SampleTable t;
  t.Levels = {3, -4};
  t.Stats = {7, 9};
  t.Rows = {{"ü", 0.1f}, {"z", -1e-7f}};
  const SampleTable back = Parsed(Text(t));
  EXPECT_EQ(back.Levels, t.Levels);
  EXPECT_EQ(back.Stats.Bounce, 9);
  ASSERT_EQ(back.Rows.size(), 2u);
  EXPECT_EQ(back.Rows[0].Name, "ü");
  EXPECT_EQ(back.Rows[0].Share, 0.1f);
  EXPECT_EQ(back.Rows[1].Share, -1e-7f);
}

TEST(RecordValue, ErrorsGiveThePathOfTheFieldAndThePlaceOfTheValue) {
  struct Case {
    const char* text;
    const char* where;
  } cases[] = {
      {R"({"Rows":[{"Name":"a"},{"Name":3}]})", "Rows[1].Name"},
      {R"({"Levels":[1,"x"]})", "Levels[1]"},
      {R"({"Stats":{"Bounce":true}})", "Stats.Bounce"},
      {R"({"IsActive":1})", "IsActive"},
  };
  for (const Case& c : cases) {
    try {
      Parsed(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Where(), c.where) << c.text;
      EXPECT_EQ(e.Line(), 1) << c.text;
      EXPECT_GT(e.Column(), 1) << c.text;
    }
  }
}

TEST(RecordValue, WhatDataCannotHoldIsNotWritten) {
  SampleTable t;
  t.Rows = {{"ok", 1}, {"bad", std::numeric_limits<float>::infinity()}};
  try {
    RecordValue::Write(t);
    ADD_FAILURE() << "an infinite share was written";
  } catch (const FieldError& e) {
    EXPECT_EQ(e.Where(), "Rows[1].Share");
  }
  EXPECT_THROW(RecordValue::Write(SampleSetterOnly{}), std::logic_error);
}
