/*
 * Turns declared structs into data values and back, and checks the errors raised when that cannot
 * be done. The declarations tie struct members to keys, and Write and Read go by them. Input trees
 * are built by hand with small helpers, and a bad value gets a position so that the error's place
 * can be checked along with its path.
 */
#include "core/registry/RecordValue.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/registry/Declare.h"
#include "core/scene/Ref.h"
#include "core/scene/SceneObject.h"

// Declared records to and from data values; the text form is the save files' (tests/save).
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
  SampleStats Stats;
  std::vector<SampleRow> Rows;
};
struct SampleSetterOnly {
  int value = 0;
  void Set(int v) { value = v; }
};
struct SampleWithReference {
  Ref<SceneObject> Target;
};

DataValue Rec(std::initializer_list<std::pair<const char*, DataValue>> fields) {
  DataValue r = DataValue::Record();
  for (auto& [key, value] : fields) r.Set(key, value);
  return r;
}
DataValue List(std::initializer_list<DataValue> items) {
  DataValue l = DataValue::List();
  for (const DataValue& item : items) l.Push(item);
  return l;
}
// Works on its own copy, so only the returned value carries the position.
DataValue At(DataValue v, int line, int column) {
  v.SetPosition(line, column);
  return v;
}
}  // namespace

CAROM_DECLARE(SampleRow, d) { d.Field("Name", &SampleRow::Name).Field("Share", &SampleRow::Share); }
CAROM_DECLARE(SampleStats, d) { d.Field("Speed", &SampleStats::Speed).Field("Bounce", &SampleStats::Bounce); }
CAROM_DECLARE(SampleTable, d) {
  d.Field("IsActive", &SampleTable::IsActive)
      .Field("Levels", &SampleTable::Levels)
      .Field("Stats", &SampleTable::Stats)
      .Field("Rows", &SampleTable::Rows);
}
// With a setter alone there is a way to put a value in but none to take one out, which the last
// test relies on.
CAROM_DECLARE(SampleSetterOnly, d) { d.Setter("Value", &SampleSetterOnly::Set); }
CAROM_DECLARE(SampleWithReference, d) { d.Field("Target", &SampleWithReference::Target); }

TEST(RecordValue, WritingGivesTheFieldsInDeclaredOrderAndFloatsAsTheirShortestDecimal) {
  SampleTable t;
  t.Levels = {3, -4};
  t.Rows = {{"x", 0.3f}};
  const DataValue v = RecordValue::Write(t);
  ASSERT_EQ(v.Size(), 4u);
  EXPECT_EQ(v.Key(0), "IsActive");
  EXPECT_EQ(v.Key(3), "Rows");
  EXPECT_EQ(v.Find("Stats")->Key(1), "Bounce");
  // The double 0.3, not 0.30000001192092896, so the text reads 0.3.
  EXPECT_EQ((*v.Find("Rows"))[0].Find("Share")->AsNumber(), 0.3);
}

TEST(RecordValue, ReadingSetsTheFieldsGivenKeepsTheOthersAndSkipsUnknownKeys) {
  SampleTable t;
  t.Stats.Speed = 5;
  // IsActive and Levels are left out and must keep their values, "Later" matches no declared
  // field, and the inner record gives Bounce but not Speed.
  RecordValue::Read(t, Rec({{"Stats", Rec({{"Bounce", DataValue::Integer(2)}})},
                            {"Later", DataValue::Bool(true)},
                            {"Rows", List({Rec({{"Name", DataValue::String("ü")}, {"Share", DataValue::Float(0.1)}})})}}));
  EXPECT_TRUE(t.IsActive);
  EXPECT_EQ(t.Stats.Bounce, 2);
  EXPECT_EQ(t.Stats.Speed, 5);  // nested records are read in place too
  ASSERT_EQ(t.Rows.size(), 1u);
  EXPECT_EQ(t.Rows[0].Name, "ü");
  // The double 0.1 is narrowed to float on the way in, so it must be compared with 0.1f; the
  // double 0.1 would not be equal.
  EXPECT_EQ(t.Rows[0].Share, 0.1f);
}

TEST(RecordValue, ErrorsGiveThePathOfTheFieldAndThePlaceOfTheValue) {
  // Only the faulty value in each case has a position, so 4 and 7 can come from nowhere else.
  // Indices count from zero: in the first case row 0 is valid and row 1 has an integer for its
  // name. The last two show that a bool is no integer and an integer no bool.
  struct Case {
    DataValue value;
    const char* where;
  } cases[] = {
      {Rec({{"Rows", List({Rec({{"Name", DataValue::String("a")}}), Rec({{"Name", At(DataValue::Integer(3), 4, 7)}})})}}),
       "Rows[1].Name"},
      {Rec({{"Levels", List({DataValue::Integer(1), At(DataValue::String("x"), 4, 7)})}}), "Levels[1]"},
      {Rec({{"Stats", Rec({{"Bounce", At(DataValue::Bool(true), 4, 7)}})}}), "Stats.Bounce"},
      {Rec({{"IsActive", At(DataValue::Integer(1), 4, 7)}}), "IsActive"},
  };
  for (const Case& c : cases) {
    // A fresh table each time, since a read that fails may already have set some fields.
    SampleTable t;
    try {
      RecordValue::Read(t, c.value);
      ADD_FAILURE() << "no error for " << c.where;
    } catch (const FieldError& e) {
      EXPECT_EQ(e.Where(), c.where);
      EXPECT_EQ(e.Line(), 4) << c.where;
      EXPECT_EQ(e.Column(), 7) << c.where;
    }
  }
  SampleTable t;
  // A list in place of the outermost record fails before any field is reached.
  EXPECT_THROW(RecordValue::Read(t, List({})), FieldError);
  SampleWithReference r;
  EXPECT_THROW(RecordValue::Read(r, Rec({{"Target", DataValue::String("Level/Gun")}})), FieldError);
}

TEST(RecordValue, WhatDataCannotHoldIsNotWritten) {
  SampleTable t;
  // The first row can be written, so the path has to name index 1.
  t.Rows = {{"ok", 1}, {"bad", std::numeric_limits<float>::infinity()}};
  try {
    RecordValue::Write(t);
    ADD_FAILURE() << "an infinite share was written";
  } catch (const FieldError& e) {
    EXPECT_EQ(e.Where(), "Rows[1].Share");
  }
  EXPECT_THROW(RecordValue::Write(SampleSetterOnly{}), std::logic_error);
}
