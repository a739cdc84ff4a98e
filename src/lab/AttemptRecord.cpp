/*
 * Writes an attempt record as one line of JSON and reads such a line back. The two functions share
 * no table of keys, so a field added or renamed in one has to be changed in the other as well.
 * Reading requires the listed keys and turns the JSON library's errors into std::runtime_error.
 */
#include "lab/AttemptRecord.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

std::string ToJsonLine(const AttemptRecord& r) {
  // The ordered type keeps the keys in the order they are set here; the plain one would sort them
  // by name.
  nlohmann::ordered_json j;
  j["seed"] = r.seed;
  j["level"] = r.level;
  j["attempt"] = r.attempt;
  j["result"] = r.result;
  // Kept to three decimals: 12.34567 becomes 12346 / 1000 = 12.346, so a record read back can
  // differ slightly from the one written.
  j["game_seconds"] = std::round(r.gameSeconds * 1000.0) / 1000.0;
  j["shots"] = r.shots;
  j["hits"] = r.hits;
  j["hits_per_shot"] = std::round(r.hitsPerShot * 1000.0) / 1000.0;
  j["best_multiplier"] = r.bestMultiplier;
  j["money_before"] = r.moneyBefore;
  j["money_spent"] = r.moneySpent;
  j["money_earned"] = r.moneyEarned;
  j["upgrades"] = {{"bounce", r.bounceLevel}, {"speed", r.speedLevel}, {"hit_points", r.healthLevel}};
  j["next_upgrade_price"] = r.nextUpgradePrice;
  j["keep_hit_points"] = r.keepHitPoints;
  j["keep_hit_points_max"] = r.keepHitPointsMax;
  j["skin"] = r.skin;
  // Without an indent argument dump() writes no line breaks, and it escapes those inside strings,
  // so a record stays on one line.
  return j.dump();
}

AttemptRecord FromJsonLine(const std::string& line) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(line);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("not a JSON record: ") + e.what());
  }
  auto get = [&](const nlohmann::json& from, const char* key, auto& into) {
    // contains() is false for a value that is not an object, so a line holding just 5 is reported
    // as lacking "seed".
    if (!from.contains(key)) throw std::runtime_error(std::string("record has no field \"") + key + "\"");
    try {
      from.at(key).get_to(into);
    } catch (const std::exception&) {
      throw std::runtime_error(std::string("record field \"") + key + "\" has the wrong type");
    }
  };
  AttemptRecord r;
  get(j, "seed", r.seed);
  get(j, "level", r.level);
  get(j, "attempt", r.attempt);
  get(j, "result", r.result);
  get(j, "game_seconds", r.gameSeconds);
  get(j, "shots", r.shots);
  get(j, "hits", r.hits);
  get(j, "hits_per_shot", r.hitsPerShot);
  get(j, "best_multiplier", r.bestMultiplier);
  get(j, "money_before", r.moneyBefore);
  get(j, "money_spent", r.moneySpent);
  get(j, "money_earned", r.moneyEarned);
  // The nested object is copied out first so that the same helper can read and check its three
  // levels.
  nlohmann::json up;
  get(j, "upgrades", up);
  get(up, "bounce", r.bounceLevel);
  get(up, "speed", r.speedLevel);
  get(up, "hit_points", r.healthLevel);
  get(j, "next_upgrade_price", r.nextUpgradePrice);
  get(j, "keep_hit_points", r.keepHitPoints);
  get(j, "keep_hit_points_max", r.keepHitPointsMax);
  get(j, "skin", r.skin);
  return r;
}
