/*
 * Pins the one-line JSON text of an attempt record: its keys, their order and rounding, what comes
 * back when it is read, and how bad lines are refused. The tests start from one sample record
 * turned into text by ToJsonLine; the reading tests pass that text, whole or edited, to
 * FromJsonLine. Reading returns the rounded figures, so a record does not survive the trip bit for
 * bit.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lab/AttemptRecord.h"

namespace {
AttemptRecord Sample() {
  AttemptRecord r;
  r.seed = 3;
  r.level = 7;
  r.attempt = 2;
  r.result = "lose";
  // More decimals than the line keeps: 12.3456 is written as 12.346, and 2.0 / 3.0 below as 0.667.
  r.gameSeconds = 12.3456;
  r.shots = 3;
  r.hits = 2;
  r.hitsPerShot = 2.0 / 3.0;
  r.bestMultiplier = 2;
  r.moneyBefore = 140;
  r.moneySpent = 110;
  r.moneyEarned = 35;
  r.bounceLevel = 1, r.speedLevel = 0, r.healthLevel = 2;
  r.nextUpgradePrice = -1;
  r.keepHitPoints = 0;
  r.keepHitPointsMax = 7;
  r.skin = 4;
  r.player = 3;
  // Filled by position: aim error, shot pause, lead, bank-shot share, spending, saving for,
  // persistence, boredom. A new member in the middle would shift the values after it.
  r.traits = {2.5, 0.75, 0.25, 0.0, "save", "speed", 4, 0.01};
  r.quit = "gave up";
  // Small goes in first, yet the line lists Armoured first, so the order of the kinds is by name
  // and not by insertion.
  r.kinds["Small"] = {5, 4, 1};
  r.kinds["Armoured"] = {1, 0, 1};
  return r;
}
}  // namespace

// The line the charts script and earlier runs read: these keys in this order, on one line,
// seconds and hits per shot to three decimals.
TEST(AttemptRecordLine, IsOneCompactLineWithTheRecordsKeysInOrder) {
  EXPECT_EQ(ToJsonLine(Sample()),
            R"({"seed":3,"level":7,"attempt":2,"result":"lose","game_seconds":12.346,"shots":3,"hits":2,)"
            R"("hits_per_shot":0.667,"best_multiplier":2,"money_before":140,"money_spent":110,"money_earned":35,)"
            R"("upgrades":{"bounce":1,"speed":0,"hit_points":2},"next_upgrade_price":-1,"keep_hit_points":0,)"
            R"("keep_hit_points_max":7,"skin":4,"player":3,"traits":{"aim_error_deg":2.5,"shot_pause_s":0.75,"lead":0.25,)"
            R"("bank_shot_share":0.0,"spending":"save","saving_for":"speed","persistence":4,"boredom":0.01},"quit":"gave up",)"
            R"("kinds":{"Armoured":{"spawned":1,"killed":0,"keep_hits":1},"Small":{"spawned":5,"killed":4,"keep_hits":1}}})");
  AttemptRecord whole = Sample();
  whole.hitsPerShot = 1;  // stays a float in the file
  EXPECT_NE(ToJsonLine(whole).find(R"("hits_per_shot":1.0,)"), std::string::npos) << ToJsonLine(whole);
}

TEST(AttemptRecordLine, ReadsBackWhatItWrote) {
  const AttemptRecord r = FromJsonLine(ToJsonLine(Sample()));
  EXPECT_EQ(r.seed, 3);
  EXPECT_EQ(r.level, 7);
  EXPECT_EQ(r.attempt, 2);
  EXPECT_EQ(r.result, "lose");
  EXPECT_DOUBLE_EQ(r.gameSeconds, 12.346);
  EXPECT_EQ(r.shots, 3);
  EXPECT_EQ(r.hits, 2);
  EXPECT_DOUBLE_EQ(r.hitsPerShot, 0.667);
  EXPECT_EQ(r.bestMultiplier, 2);
  EXPECT_EQ(r.moneyBefore, 140);
  EXPECT_EQ(r.moneySpent, 110);
  EXPECT_EQ(r.moneyEarned, 35);
  EXPECT_EQ(r.bounceLevel, 1);
  EXPECT_EQ(r.speedLevel, 0);
  EXPECT_EQ(r.healthLevel, 2);
  EXPECT_EQ(r.nextUpgradePrice, -1);
  EXPECT_EQ(r.keepHitPoints, 0);
  EXPECT_EQ(r.keepHitPointsMax, 7);
  EXPECT_EQ(r.skin, 4);
  EXPECT_EQ(r.player, 3);
  EXPECT_DOUBLE_EQ(r.traits.shotPause, 0.75);
  EXPECT_EQ(r.traits.spending, "save");
  EXPECT_EQ(r.traits.savingFor, "speed");
  EXPECT_EQ(r.traits.persistence, 4);
  EXPECT_EQ(r.quit, "gave up");
  EXPECT_EQ(r.kinds, Sample().kinds);
  // A line written before the per-kind figures reads with none.
  std::string older = ToJsonLine(Sample());
  // The cut runs to the end of the line and takes the record's closing brace with it, so one is
  // put back.
  older.erase(older.find(R"(,"kinds")"), std::string::npos).append("}");
  EXPECT_TRUE(FromJsonLine(older).kinds.empty());
}

TEST(AttemptRecordLine, ABadLineIsRefusedNamingWhatIsWrong) {
  std::string good = ToJsonLine(Sample());
  // Changes the first match only. The text to replace must occur in the line: otherwise find gives
  // npos and replace throws std::out_of_range.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  // The nested cases name just the inner key, such as speed within upgrades. The skin value
  // 4294967296 is 2 to the power 32, too large for a 32-bit int.
  const struct {
    std::string line;
    const char* message;
  } cases[] = {
      {good.substr(0, 40), "not a JSON record"},
      {"[1, 2]", "not a JSON record"},
      {replaced(R"("shots":3,)", ""), "record has no field \"shots\""},
      {replaced(R"("speed":0,)", ""), "record has no field \"speed\""},
      {replaced(R"("result":"lose")", R"("result":1)"), "record field \"result\" has the wrong type"},
      {replaced(R"("hits":2,)", R"("hits":2.5,)"), "record field \"hits\" has the wrong type"},
      {replaced(R"("upgrades":{"bounce":1,"speed":0,"hit_points":2})", R"("upgrades":[1,0,2])"),
       "record field \"upgrades\" has the wrong type"},
      {replaced(R"("skin":4)", R"("skin":4294967296)"), "record field \"skin\" is out of range"},
      {replaced(R"("seed":3,)", R"("seed":3,"seed":4,)"), "appears twice"},
      {replaced(R"("persistence":4,)", ""), "record has no field \"persistence\""},
      {replaced(R"("quit":"gave up")", R"("quit":0)"), "record field \"quit\" has the wrong type"},
      {replaced(R"("killed":4,)", ""), "record has no field \"killed\""},
      {replaced(R"("Small":{"spawned":5,"killed":4,"keep_hits":1})", R"("Small":5)"), "record field \"kinds\" has the wrong type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    try {
      FromJsonLine(c.line);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // The expected text may be any part of the message, and a mismatch is not fatal, so the
      // remaining cases still run.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}
