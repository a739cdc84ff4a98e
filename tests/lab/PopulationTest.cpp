/*
 * Tests the table that simulated players are drawn from at three stages: draws from the shipped
 * table, validation of tables spoiled in memory, and loading of a file with a misspelled field. An
 * unknown field name already fails the load with DataError, while values that cannot be are
 * refused by Validate with std::invalid_argument, a call of its own after loading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "core/data/DataError.h"
#include "core/scene/Runtime.h"
#include "lab/PopulationSO.h"
#include "scenes/AssetLibrary.h"

namespace fs = std::filesystem;

namespace {
const std::string kAssets = std::string(CAROM_SOURCE_DIR) + "/assets";

// Gives the message of a refusal, or an empty string when the table passes, so a single comparison
// covers both outcomes.
std::string Refusal(const PopulationSO& table) {
  try {
    table.Validate("Population.json");
  } catch (const std::invalid_argument& e) {
    return e.what();
  }
  return "";
}
}  // namespace

TEST(Population, TheSameSeedDrawsTheSamePlayerAndEveryTraitStaysInItsRange) {
  Runtime runtime;
  AssetLibrary library(runtime, kAssets);
  const auto table = library.Table<PopulationSO>("lab/Population");
  ASSERT_TRUE(table);
  table->Validate(library.TablePath("lab/Population"));
  const DrawnPlayer a = table->Draw(17), again = table->Draw(17), other = table->Draw(18);
  EXPECT_EQ(a.profile.aimErrorDegrees, again.profile.aimErrorDegrees);
  EXPECT_EQ(a.profile.shotPause, again.profile.shotPause);
  EXPECT_EQ(a.persistence, again.persistence);
  EXPECT_NE(a.profile.aimErrorDegrees, other.profile.aimErrorDegrees);

  std::map<Spending, int> spending;
  int planners = 0;
  const int n = 2000;
  for (uint32_t seed = 1; seed <= n; ++seed) {
    const DrawnPlayer p = table->Draw(seed);
    EXPECT_GE(p.profile.aimErrorDegrees, table->AimErrorDegrees.Min);
    EXPECT_LE(p.profile.aimErrorDegrees, table->AimErrorDegrees.Max);
    EXPECT_GE(p.profile.shotPause, table->ShotPauseSeconds.Min);
    EXPECT_LE(p.profile.shotPause, table->ShotPauseSeconds.Max);
    EXPECT_GE(p.persistence, static_cast<int>(table->Persistence.Min));
    EXPECT_LE(p.persistence, static_cast<int>(table->Persistence.Max));
    if (p.profile.bankShotShare > 0) ++planners;
    ++spending[p.profile.spending];
  }
  // The shares of the file, within what 2000 draws allow.
  const double total = table->Spending.Cheapest + table->Spending.SaveForOne + table->Spending.Never;
  // The weights count relative to their sum: 1, 1 and 2 would make the last one half. At a share
  // of one half, 2000 draws scatter with a standard deviation of about 0.011, so 0.03 leaves room
  // for more than two of them.
  EXPECT_NEAR(spending[Spending::Never] / double(n), table->Spending.Never / total, 0.03);
  EXPECT_NEAR(spending[Spending::SaveForOne] / double(n), table->Spending.SaveForOne / total, 0.03);
  EXPECT_NEAR(planners / double(n), table->BankShotPlanners.Share, 0.03);
}

TEST(Population, ATraitThatCannotBeIsRefusedNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    void (*spoil)(PopulationSO&);
    const char* message;
  } cases[] = {
      {"upside down", [](PopulationSO& t) { t.ShotPauseSeconds = {1.5f, 0.2f, ""}; },
       "Population.json: ShotPauseSeconds: Min 1.500000 is above Max 0.200000"},
      {"a share past 1", [](PopulationSO& t) { t.Lead = {0, 1.5f, ""}; }, "Population.json: Lead: the range"},
      {"no persistence", [](PopulationSO& t) { t.Persistence = {0, 3, ""}; }, "Population.json: Persistence: the range"},
      {"nobody spends any way", [](PopulationSO& t) { t.Spending = {0, 0, 0, ""}; }, "Population.json: Spending:"},
  };
  for (const Case& c : cases) {
    PopulationSO table;
    // A range from 0 is refused, as the third case shows, so the base starts at 1. Each case then
    // spoils one field of a fresh table.
    table.Persistence = {1, 3, ""};
    EXPECT_EQ(Refusal(table), "") << "the base case is sound";
    c.spoil(table);
    // rfind from position 0 matches at the very start alone, so the message has to open with the
    // file and the field.
    EXPECT_EQ(Refusal(table).rfind(c.message, 0), 0u) << c.what << ": " << Refusal(table);
  }
}

TEST(Population, AWrongFieldInTheFileIsALoadErrorNamingFileAndField) {
  const fs::path dir = fs::temp_directory_path() / ("carom-population-" + std::to_string(::getpid()));
  fs::create_directories(dir / "tables" / "lab");
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the library reads it.
  std::ofstream(dir / "tables" / "lab" / "Population.json")
      << "{\"type\": \"PopulationSO\",\n \"AimErrorDegree\": {\"Min\": 1, \"Max\": 2}}\n";
  Runtime runtime;
  AssetLibrary library(runtime, dir.string());
  try {
    library.Table<PopulationSO>("lab/Population");
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("Population.json"), std::string::npos) << what;
    EXPECT_NE(what.find("AimErrorDegree"), std::string::npos) << what;
  }
  fs::remove_all(dir);
}
