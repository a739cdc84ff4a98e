/*
 * Converts an attempt record to one line of JSON and back. Both directions spell out the same keys
 * by hand, so a field added to one has to be added to the other. Reading goes through the Get
 * overloads, which check presence and type and throw with the key's name. Only "kinds" may be
 * absent.
 */
#include "lab/AttemptRecord.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/data/DataError.h"
#include "core/data/Json.h"

namespace {
// Three decimals are all the summaries and charts use, and they keep the lines short.
DataValue Rounded(double v) { return DataValue::Float(std::round(v * 1000.0) / 1000.0); }

// Returns what Find points at without copying it, so `from` has to outlive the reference. The
// lookup is kept in one place so that a missing key gives the same message for every type.
const DataValue& Field(const DataValue& from, const char* key) {
  const DataValue* v = from.Find(key);
  if (!v) throw std::runtime_error(std::string("record has no field \"") + key + "\"");
  return *v;
}
// Marked noreturn because the callers go straight on to use the value as the type they have just
// checked.
[[noreturn]] void WrongType(const char* key) {
  throw std::runtime_error(std::string("record field \"") + key + "\" has the wrong type");
}
// The target's type picks the overload, so changing a field's type in the struct also changes what
// is accepted from the file. `into` is written last and keeps its old value when a check throws.
void Get(const DataValue& from, const char* key, int& into) {
  const DataValue& v = Field(from, key);
  if (!v.IsInteger()) WrongType(key);
  const int64_t n = v.AsInteger();
  // The range is checked on the 64-bit value, before the cast. 3000000000 is a valid integer in
  // the file but does not fit an int, and a cast alone would store a different number.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    throw std::runtime_error(std::string("record field \"") + key + "\" is out of range");
  into = static_cast<int>(n);
}
void Get(const DataValue& from, const char* key, double& into) {
  const DataValue& v = Field(from, key);
  if (!v.IsNumber()) WrongType(key);
  into = v.AsNumber();
}
void Get(const DataValue& from, const char* key, std::string& into) {
  const DataValue& v = Field(from, key);
  if (!v.IsString()) WrongType(key);
  into = v.AsString();
}
}  // namespace

// The nested records are filled first and then moved into the outer one, so nothing may be added
// to them after their move. Keys do not always match member names: healthLevel is written as
// "hit_points", and the reader maps it back.
std::string ToJsonLine(const AttemptRecord& r) {
  DataValue upgrades = DataValue::Record();
  upgrades.Set("bounce", DataValue::Integer(r.bounceLevel));
  upgrades.Set("speed", DataValue::Integer(r.speedLevel));
  upgrades.Set("hit_points", DataValue::Integer(r.healthLevel));
  DataValue j = DataValue::Record();
  j.Set("seed", DataValue::Integer(r.seed));
  j.Set("level", DataValue::Integer(r.level));
  j.Set("attempt", DataValue::Integer(r.attempt));
  j.Set("result", DataValue::String(r.result));
  // 12.34567 is written as 12.346, so a value read back can differ from the original by up to
  // 0.0005.
  j.Set("game_seconds", Rounded(r.gameSeconds));
  j.Set("shots", DataValue::Integer(r.shots));
  j.Set("hits", DataValue::Integer(r.hits));
  j.Set("hits_per_shot", Rounded(r.hitsPerShot));
  j.Set("best_multiplier", DataValue::Integer(r.bestMultiplier));
  j.Set("money_before", DataValue::Integer(r.moneyBefore));
  j.Set("money_spent", DataValue::Integer(r.moneySpent));
  j.Set("money_earned", DataValue::Integer(r.moneyEarned));
  j.Set("upgrades", std::move(upgrades));
  j.Set("next_upgrade_price", DataValue::Integer(r.nextUpgradePrice));
  j.Set("keep_hit_points", DataValue::Integer(r.keepHitPoints));
  j.Set("keep_hit_points_max", DataValue::Integer(r.keepHitPointsMax));
  j.Set("skin", DataValue::Integer(r.skin));
  j.Set("player", DataValue::Integer(r.player));
  DataValue traits = DataValue::Record();
  traits.Set("aim_error_deg", Rounded(r.traits.aimErrorDegrees));
  traits.Set("shot_pause_s", Rounded(r.traits.shotPause));
  traits.Set("lead", Rounded(r.traits.lead));
  traits.Set("bank_shot_share", Rounded(r.traits.bankShotShare));
  traits.Set("spending", DataValue::String(r.traits.spending));
  traits.Set("saving_for", DataValue::String(r.traits.savingFor));
  traits.Set("persistence", DataValue::Integer(r.traits.persistence));
  traits.Set("boredom", Rounded(r.traits.boredom));
  j.Set("traits", std::move(traits));
  j.Set("quit", DataValue::String(r.quit));
  DataValue kinds = DataValue::Record();
  // The map is walked in name order. With no kinds the key is still written, holding an empty
  // record.
  for (const auto& [name, k] : r.kinds) {
    DataValue figures = DataValue::Record();
    figures.Set("spawned", DataValue::Integer(k.spawned));
    figures.Set("killed", DataValue::Integer(k.killed));
    figures.Set("keep_hits", DataValue::Integer(k.keepHits));
    kinds.Set(name, std::move(figures));
  }
  j.Set("kinds", std::move(kinds));
  return Json::Write(j, -1);  // one line: records.jsonl holds a record per line
}

// Fills a local record and returns it only when every check has passed, so a caller never sees a
// half-read one.
AttemptRecord FromJsonLine(const std::string& line) {
  DataValue j;
  // The parser's own error type is turned into std::runtime_error, so callers have one type to
  // catch for bad JSON and bad fields alike.
  try {
    j = Json::Parse(line, "record");
  } catch (const DataError& e) {
    throw std::runtime_error(std::string("not a JSON record: ") + e.what());
  }
  // A line can be valid JSON and still be a list or a bare number, which has no fields to look up.
  if (!j.IsRecord()) throw std::runtime_error("not a JSON record: the line holds " + j.Describe());
  AttemptRecord r;
  Get(j, "seed", r.seed);
  Get(j, "level", r.level);
  Get(j, "attempt", r.attempt);
  Get(j, "result", r.result);
  Get(j, "game_seconds", r.gameSeconds);
  Get(j, "shots", r.shots);
  Get(j, "hits", r.hits);
  Get(j, "hits_per_shot", r.hitsPerShot);
  Get(j, "best_multiplier", r.bestMultiplier);
  Get(j, "money_before", r.moneyBefore);
  Get(j, "money_spent", r.moneySpent);
  Get(j, "money_earned", r.moneyEarned);
  const DataValue& up = Field(j, "upgrades");
  // Checked before the nested reads, so a wrong "upgrades" is reported under its own name and not
  // as a missing "bounce".
  if (!up.IsRecord()) WrongType("upgrades");
  Get(up, "bounce", r.bounceLevel);
  Get(up, "speed", r.speedLevel);
  Get(up, "hit_points", r.healthLevel);
  Get(j, "next_upgrade_price", r.nextUpgradePrice);
  Get(j, "keep_hit_points", r.keepHitPoints);
  Get(j, "keep_hit_points_max", r.keepHitPointsMax);
  Get(j, "skin", r.skin);
  Get(j, "player", r.player);
  const DataValue& traits = Field(j, "traits");
  if (!traits.IsRecord()) WrongType("traits");
  Get(traits, "aim_error_deg", r.traits.aimErrorDegrees);
  Get(traits, "shot_pause_s", r.traits.shotPause);
  Get(traits, "lead", r.traits.lead);
  Get(traits, "bank_shot_share", r.traits.bankShotShare);
  Get(traits, "spending", r.traits.spending);
  Get(traits, "saving_for", r.traits.savingFor);
  Get(traits, "persistence", r.traits.persistence);
  Get(traits, "boredom", r.traits.boredom);
  Get(j, "quit", r.quit);
  // Uses Find and not Field because absence is allowed here; the map then stays empty. When the
  // key is present, its contents are checked as strictly as the rest.
  if (const DataValue* kinds = j.Find("kinds")) {
    if (!kinds->IsRecord()) WrongType("kinds");
    for (size_t i = 0; i < kinds->Size(); ++i) {
      const DataValue& figures = (*kinds)[i];
      if (!figures.IsRecord()) WrongType("kinds");
      // operator[] adds a zeroed entry under the kind's name, and the three reads then fill it in
      // place.
      KindFigures& k = r.kinds[kinds->Key(i)];
      Get(figures, "spawned", k.spawned);
      Get(figures, "killed", k.killed);
      Get(figures, "keep_hits", k.keepHits);
    }
  }
  return r;
}
