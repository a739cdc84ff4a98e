/*
 * Draws simulated players from a population table and checks that table's numbers. Validate runs
 * each range or share through one bounds check and throws on the first that fails. Draw seeds a
 * small generator and takes the traits from it in a fixed order, so a player depends only on the
 * seed and the table. That order is part of the result: a draw added or moved in the middle
 * changes the later traits for every seed.
 */
#include "lab/PopulationSO.h"

#include <cmath>
#include <stdexcept>

#include "core/registry/Declare.h"

namespace {
// splitmix64: every draw of a player comes from its seed and the draw's number alone.
class Draws {
 public:
  // The seed fills bits 17 to 48 of the state, so two different seeds never start from the same
  // state.
  explicit Draws(uint32_t seed) : _state(0x2545F4914F6CDD1Dull ^ (static_cast<uint64_t>(seed) << 17)) {}
  double Unit() {
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // A double holds 53 bits exactly, so the top 53 are kept and the result lies in 0 up to but
    // not including 1.
    return static_cast<double>(z >> 11) / static_cast<double>(1ull << 53);
  }
  // A range with Min equal to Max gives that value and still uses up one draw. Max can come out,
  // since the cast to float may round a number just below 1 up to 1.
  float In(const TraitRange& r) { return r.Min + static_cast<float>(Unit()) * (r.Max - r.Min); }

 private:
  uint64_t _state;
};

void Check(const std::string& file, const char* field, const TraitRange& r, float lowest, float highest) {
  auto fail = [&](const std::string& what) { throw std::invalid_argument(file + ": " + field + ": " + what); };
  // This must come before the comparisons: NaN compares false with everything and would pass both
  // of them.
  if (!(std::isfinite(r.Min) && std::isfinite(r.Max))) fail("Min and Max must be numbers");
  if (r.Min > r.Max) fail("Min " + std::to_string(r.Min) + " is above Max " + std::to_string(r.Max));
  // Both limits are allowed values, so a Lead of exactly 0..1 passes.
  if (r.Min < lowest || r.Max > highest)
    fail("the range " + std::to_string(r.Min) + ".." + std::to_string(r.Max) + " is outside " + std::to_string(lowest) +
         ".." + std::to_string(highest));
}
}  // namespace

void PopulationSO::Validate(const std::string& file) const {
  Check(file, "AimErrorDegrees", AimErrorDegrees, 0, 45);
  Check(file, "ShotPauseSeconds", ShotPauseSeconds, 0, 10);
  Check(file, "Lead", Lead, 0, 1);
  // A share is checked as a range whose two ends are the same number.
  Check(file, "BankShotPlanners", {BankShotPlanners.Share, BankShotPlanners.Share, ""}, 0, 1);
  Check(file, "BankShotShare", BankShotShare, 0, 1);
  Check(file, "Persistence", Persistence, 1, 1000);
  Check(file, "Boredom", Boredom, 0, 1);
  Check(file, "EasyWinKeepShare", {EasyWinKeepShare.Share, EasyWinKeepShare.Share, ""}, 0, 1);
  const SpendingShares& s = Spending;
  // The sum is tested as "not above 0" so that a NaN share is refused too.
  if (s.Cheapest < 0 || s.SaveForOne < 0 || s.Never < 0 || !(s.Cheapest + s.SaveForOne + s.Never > 0))
    throw std::invalid_argument(file + ": Spending: the shares must be 0 or more and not all 0");
}

DrawnPlayer PopulationSO::Draw(uint32_t seed) const {
  Draws d(seed);
  DrawnPlayer p;
  p.profile.seed = seed;
  // Every draw is taken, used or not, so one trait's range never shifts another's draw.
  p.profile.aimErrorDegrees = d.In(AimErrorDegrees);
  p.profile.shotPause = d.In(ShotPauseSeconds);
  p.profile.lead = d.In(Lead);
  // Unit never reaches 1, so a share of 1 makes everyone a planner and a share of 0 makes no one.
  const bool planner = d.Unit() < BankShotPlanners.Share;
  const float share = d.In(BankShotShare);
  p.profile.bankShotShare = planner ? share : 0.0f;
  const double total = Spending.Cheapest + Spending.SaveForOne + Spending.Never;
  // Scaling by the total normalises the shares. With 2, 1 and 1 the pick lies in 0 to 4: below 2
  // is Cheapest, from 2 to below 3 SaveForOne, the rest Never.
  const double pick = d.Unit() * total;
  p.profile.spending = pick < Spending.Cheapest                       ? ::Spending::Cheapest
                       : pick < Spending.Cheapest + Spending.SaveForOne ? ::Spending::SaveForOne
                                                                        : ::Spending::Never;
  const double line = d.Unit();
  p.profile.savingFor = line < 1.0 / 3 ? Upgrade::Bounce : line < 2.0 / 3 ? Upgrade::Speed : Upgrade::HitPoints;
  // Rounding down turns 3.7 into 3 attempts. The lower bound of 1 holds even for a table that was
  // not validated.
  p.persistence = std::max(1, static_cast<int>(std::floor(d.In(Persistence))));
  p.boredom = d.In(Boredom);
  return p;
}

CAROM_DECLARE(TraitRange, d) {
  d.Field("Min", &TraitRange::Min).Field("Max", &TraitRange::Max).Field("Why", &TraitRange::Why);
}

CAROM_DECLARE(TraitShare, d) { d.Field("Share", &TraitShare::Share).Field("Why", &TraitShare::Why); }

CAROM_DECLARE(SpendingShares, d) {
  d.Field("Cheapest", &SpendingShares::Cheapest)
      .Field("SaveForOne", &SpendingShares::SaveForOne)
      .Field("Never", &SpendingShares::Never)
      .Field("Why", &SpendingShares::Why);
}

// Validate spells the same field names in its messages, so a renamed field has to change in both
// places.
CAROM_DECLARE(PopulationSO, d) {
  d.Field("AimErrorDegrees", &PopulationSO::AimErrorDegrees)
      .Field("ShotPauseSeconds", &PopulationSO::ShotPauseSeconds)
      .Field("Lead", &PopulationSO::Lead)
      .Field("BankShotPlanners", &PopulationSO::BankShotPlanners)
      .Field("BankShotShare", &PopulationSO::BankShotShare)
      .Field("Spending", &PopulationSO::Spending)
      .Field("Persistence", &PopulationSO::Persistence)
      .Field("Boredom", &PopulationSO::Boredom)
      .Field("EasyWinKeepShare", &PopulationSO::EasyWinKeepShare);
}
