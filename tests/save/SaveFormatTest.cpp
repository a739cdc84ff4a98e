/*
 * Pins the save files' text byte for byte and the errors for text that does not fit. TextOf and
 * FromText go through SaveFile's Format and Parse with a record's type key, so the tests need no
 * files on disk. A table of known texts is written, loaded and written again; the other tests feed
 * in incomplete or broken text and look at the record or the DataError that comes out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data/DataError.h"
#include "core/registry/Declare.h"
#include "save/SaveFile.h"
#include "save/SaveLoaders.h"
#include "save/SoundSaveLoader.h"

// The save files' text is the player's progress on disk: what earlier versions of the game wrote
// must keep loading, and the same values must keep giving the same bytes.
namespace {
template <class R>
std::string TextOf(const R& record) {
  return SaveFile::Format(TypeKey::Of<R>(), &record);
}
// Parsing fills a record that already has its default values, which is why a key missing from the
// text leaves its default. The file name serves only the error messages.
template <class R>
R FromText(const std::string& text, const std::string& file = "Test.json") {
  R record{};
  SaveFile::Parse(text, file, TypeKey::Of<R>(), &record);
  return record;
}

struct SavedFile {
  const char* text;  // as the game has always written it
  std::function<std::string()> write;
  std::function<std::string(const std::string&)> reread;  // loaded, then written again
};

// Hides the record type behind two std::functions, so records of different types fit in one array.
// The record is captured by value because the argument is gone by the time the test runs.
template <class R>
SavedFile Saved(const char* text, R record) {
  return {text, [record] { return TextOf(record); }, [](const std::string& t) { return TextOf(FromText<R>(t)); }};
}

// Any declared record takes the same form: lists, nested records and floats included.
struct FormRow {
  std::string Name;
  float Share = 0;
};
struct FormTable {
  bool IsActive = true;
  std::vector<int> Levels;
  std::vector<std::string> Tags;
  StatsData Stats;
  std::vector<FormRow> Rows;
};
}  // namespace

// The order of the Field calls is the order of the keys in the written text, so swapping two of
// them would change the expected bytes.
CAROM_DECLARE(FormRow, d) { d.Field("Name", &FormRow::Name).Field("Share", &FormRow::Share); }
CAROM_DECLARE(FormTable, d) {
  d.Field("IsActive", &FormTable::IsActive)
      .Field("Levels", &FormTable::Levels)
      .Field("Tags", &FormTable::Tags)
      .Field("Stats", &FormTable::Stats)
      .Field("Rows", &FormTable::Rows);
}

namespace {
// The rows include the largest int, a negative amount and an escaped quote. The floats must come
// out short: 0.3f is written as 0.3 and not as its longer double value, 2.0 keeps its point, and
// -1e-7f gets a two-digit exponent.
const SavedFile kSavedFiles[] = {
    Saved(R"({"LevelNumber":12})", LevelData{12}),
    Saved(R"({"Money":0})", WalletData{0}),
    Saved(R"({"Money":2147483647})", WalletData{2147483647}),
    Saved(R"({"Money":-5})", WalletData{-5}),
    Saved(R"({"AccruedMoney":40})", AccruedMoneyData{40}),
    Saved(R"({"Skin":3})", SkinData{3}),
    Saved(R"({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1})", StatsData{2, 0, 1}),
    Saved(R"({"IsActive":false})", HapticData{false}),
    Saved(R"({"IsActive":true})", HapticData{true}),
    Saved(R"({"Music":true,"Effects":false})", SoundData{true, false}),
    Saved(R"({"IsActive":false,"Levels":[1,5],"Tags":["a\"b","ü"],"Stats":{"SpeedLevel":0,"BounceLevel":0,)"
          R"("HitPointLevel":0},"Rows":[{"Name":"x","Share":0.3},{"Name":"y","Share":2.0},{"Name":"z","Share":-1e-07}]})",
          FormTable{false, {1, 5}, {"a\"b", "ü"}, {}, {{"x", 0.3f}, {"y", 2.0f}, {"z", -1e-7f}}}),
};
}  // namespace

TEST(SaveFormat, EachRecordIsWrittenAsTheGameAlwaysWroteItAndLoadsBackToTheSameValues) {
  for (const SavedFile& f : kSavedFiles) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(f.write(), f.text);
    // Loading and writing again shows a value lost on the way in, which the write check above
    // cannot see.
    EXPECT_EQ(f.reread(f.text), f.text);
  }
  const StatsData stats = FromText<StatsData>(R"({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1})");
  EXPECT_EQ(stats.SpeedLevel, 2);
  EXPECT_EQ(stats.HitPointLevel, 1);
}

TEST(SaveFormat, MissingKeysKeepTheDefaultsAndUnknownKeysAreSkipped) {
  // Extra holds a list, so skipping an unknown key has to pass over its whole value.
  const StatsData s = FromText<StatsData>(R"({"BounceLevel":3,"Extra":[1]})");
  EXPECT_EQ(s.SpeedLevel, 0);
  EXPECT_EQ(s.BounceLevel, 3);
  EXPECT_FALSE(FromText<SoundData>(R"({"Effects":false})").Effects);
  // Music is absent from the text and stays at its default, true, while Effects in the same record
  // is read as false.
  EXPECT_TRUE(FromText<SoundData>(R"({"Effects":false})").Music);
}

TEST(SaveFormat, ErrorsNameTheFileThePlaceAndTheField) {
  // Places are line:column, counted from 1. In {"SpeedLevel":"2"} the brace, the quoted key and
  // the colon take 14 characters, so the value stands at 1:15; a repeated key is reported at the
  // key itself, 1:17. The number 1e20 fits a double but not the field, so the error names the
  // field, while 1e400 fails as a number before any field is involved.
  struct Case {
    const char* text;
    const char* field;  // empty for the text as a whole
    const char* start;  // of the message
    const char* words;
  } cases[] = {
      {R"({"SpeedLevel":"2"})", "SpeedLevel", "Stats.json:1:15: field \"SpeedLevel\": ", "expected a whole number"},
      {R"({"SpeedLevel":1.5})", "SpeedLevel", "Stats.json:1:15: field \"SpeedLevel\": ", "expected a whole number"},
      {R"({"SpeedLevel":99999999999})", "SpeedLevel", "Stats.json:1:15: ", "out of range"},
      {R"({"SpeedLevel":1e20})", "SpeedLevel", "Stats.json:1:15: ", "out of range"},
      {R"({"SpeedLevel":123456789012345678901234})", "SpeedLevel", "Stats.json:1:15: ", "out of range"},
      {"{\"SpeedLevel\":0,\n \"BounceLevel\":true}", "BounceLevel", "Stats.json:2:16: field \"BounceLevel\": ",
       "expected a whole number, got true"},
      {"[1,2]", "", "Stats.json:1:1: ", "expected a record"},
      {"", "", "Stats.json:", ""},
      {R"({"SpeedLevel":)", "", "Stats.json:1:", ""},
      {R"({"SpeedLevel":1,"SpeedLevel":2})", "", "Stats.json:1:17: ", "appears twice"},
      {R"({"SpeedLevel":1e400})", "", "Stats.json:1:", "number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      FromText<StatsData>(c.text, "Stats.json");
      // Reached only when parsing did not throw; the failure is recorded and the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
      EXPECT_EQ(e.File(), "Stats.json");
      EXPECT_EQ(e.Field(), c.field);
      const std::string what = e.what();
      // rfind with position 0 matches only at the beginning, so this is a prefix test. Cases with
      // empty words pass the next check whatever the message says.
      EXPECT_EQ(what.rfind(c.start, 0), 0u) << what;
      EXPECT_NE(what.find(c.words), std::string::npos) << what;
    }
  }
}
