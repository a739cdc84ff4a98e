/*
 * Checks how enemy kinds are defined by template files, joined to a level by the rows of the
 * Levels table, and shown by their hit point bars. Each test works on a copied assets directory,
 * writes its own kind and table files there, and only then loads them through an asset library.
 * The first tests read the loaded values or the error text of a bad file; the later ones spawn a
 * unit, hit it and measure the lines of its bar.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/data/DataError.h"
#include "core/navigation/NavMeshAgent.h"
#include "core/physics/BoxCollider.h"
#include "core/ui/Canvas.h"
#include "core/ui/RectTransform.h"
#include "enemies/HitPointBar.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyKind.h"
#include "flow/EnemySO.h"
#include "scenes/AssetsFixture.h"
#include "support/InOrder.h"

namespace {

// The game's own templates copied into a fresh assets directory, where a test adds kinds and
// tables of its own.
class EnemyKinds : public AssetsFixture {
 protected:
  void SetUp() override {
    std::filesystem::copy(std::string(CAROM_SOURCE_DIR) + "/assets/templates", _dir / "templates",
                          std::filesystem::copy_options::recursive);
    // Layer names come from the build file.
    std::filesystem::create_directories(_dir / "scenes");
    // copy_file does not create missing directories, so the scenes directory has to be made first.
    std::filesystem::copy_file(std::string(CAROM_SOURCE_DIR) + "/assets/scenes/build.json", _dir / "scenes/build.json");
  }
  // Writes a table with one row for levels 1 to 5 and pastes extraKinds in as it is, so it must be
  // a complete JSON array. Call it before the library loads "Levels".
  void Table(const std::string& extraKinds) {
    Write("tables/Levels.json", R"({"type": "EnemySO", "LevelParrams": [
      {"LevelMin": 1, "LevelMax": 5, "Cooldown": 2, "UseMidEnemy": true, "UseHardEnemy": false,
       "MidEnemyRate": 3, "HardEnemyRate": 0, "PointsToWin": 20, "ExtraKinds": )" + extraKinds + "}]}");
  }
  std::string TableError() {
    try {
      library.Table("Levels");
    } catch (const DataError& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(EnemyKinds, TheThreeSizedKindsKeepTheirHitPointsPointsAndSurfaces) {
  struct Case {
    const char* kind;
    int hitPoints;
    bool bar;
    int agentType;  // big units walk a surface of their own
  } cases[] = {{"Small", 1, false, 0}, {"Mid", 2, true, 0}, {"Big", 3, true, 1}};
  for (const Case& c : cases) {
    SceneObject* unit = library.Instantiate(std::string("enemies/") + c.kind);
    Enemy* enemy = unit->GetComponent<Enemy>();
    ASSERT_NE(enemy, nullptr) << c.kind;
    EXPECT_EQ(unit->Name(), c.kind);
    EXPECT_EQ(enemy->EnemyType(), c.hitPoints) << c.kind;
    // For the three sized kinds the points equal the hit points, so a Big with 3 hit points is
    // worth 3.
    EXPECT_EQ(enemy->Points(), c.hitPoints) << c.kind;
    EXPECT_EQ(enemy->KeepDamage(), 1) << c.kind;
    EXPECT_EQ(enemy->EffectPoint(), unit->Find("EffectPoint")->Position()) << c.kind;
    EXPECT_EQ(unit->GetComponent<NavMeshAgent>()->AgentTypeID, c.agentType) << c.kind;
    EXPECT_TRUE(EnemyKind::Problem(*unit).empty()) << c.kind;
  }
}

TEST_F(EnemyKinds, ARowNamesFurtherKindsByTheirTemplatesName) {
  // Only the agent's speed is overridden; the rest comes from Small, which is why the unit below
  // still has 1 hit point.
  Write("templates/enemies/Scout.json", R"({"base": "enemies/Small", "components": [{"type": "NavMeshAgent", "Speed": 15}]})");
  Table(R"([{"Kind": "Scout", "Rate": 4}, {"Kind": "Big", "Rate": 9}])");
  auto table = library.Table<EnemySO>("Levels");
  const LevelParrams row = table->GetlevelParams(3);
  ASSERT_EQ(row.ExtraKinds.size(), 2u);
  EXPECT_EQ(row.ExtraKinds[0].Kind.Name, "Scout");
  EXPECT_EQ(row.ExtraKinds[0].Rate, 4);
  ASSERT_NE(row.ExtraKinds[0].Kind.Unit(), nullptr);
  EXPECT_EQ(row.ExtraKinds[0].Kind.Agent()->Speed, 15);
  EXPECT_EQ(row.ExtraKinds[0].Kind.Unit()->HitPoints(), 1);
  // Compares addresses: the row must refer to the library's own template, not to a second copy of
  // it.
  EXPECT_EQ(row.ExtraKinds[1].Kind.Template.Get(), &library.Template("enemies/Big"));
}

TEST_F(EnemyKinds, AKindJoinsByAShareOfAllSpawnsInsteadOfACountDown) {
  // The shares add up to 0.25 + 0.75 = 1, the largest sum that is accepted; the kind with a rate
  // between them takes no part in that sum.
  Table(R"([{"Kind": "Big", "Share": 0.25}, {"Kind": "Mid", "Rate": 2}, {"Kind": "Small", "Share": 0.75}])");
  const LevelParrams row = library.Table<EnemySO>("Levels")->GetlevelParams(1);
  ASSERT_EQ(row.ExtraKinds.size(), 3u);
  EXPECT_TRUE(row.ExtraKinds[0].ByShare());
  EXPECT_EQ(row.ExtraKinds[0].Share, 0.25f);
  EXPECT_FALSE(row.ExtraKinds[1].ByShare());
  EXPECT_EQ(row.ExtraKinds[1].Rate, 2);
  EXPECT_TRUE(row.ExtraKinds[2].ByShare()) << "shares may take all spawns together";
}

TEST_F(EnemyKinds, BadKindsAreErrorsOfTheFileThatHasThemAtLoad) {
  const std::string tables = _dir.string() + "/tables/Levels.json";
  const std::string enemies = "templates/enemies/";
  struct Case {
    const char* what;
    const char* kindFile;  // written as templates/enemies/Bad.json when set
    const char* row;
    // Pieces of the message in the order in which they must appear. The rest of the wording is
    // free to change.
    std::vector<std::string> parts;
  } cases[] = {
      {"unknown kind", nullptr, R"([{"Kind": "Scot", "Rate": 1}])",
       {tables, "ExtraKinds[0].Kind", "the kind \"Scot\" has no usable template", enemies + "Scot.json", "cannot open"}},
      {"zero hit points", R"({"base": "enemies/Small", "components": [{"type": "Enemy", "_hitPoints": 0}]})",
       R"([{"Kind": "Bad", "Rate": 1}])",
       {enemies + "Bad.json", "component \"Enemy\", field \"_hitPoints\"", "at least 1 hit point",
        "derived from base \"enemies/Small\""}},
      {"negative speed", R"({"base": "enemies/Mid", "components": [{"type": "Enemy", "_speed": -2}]})",
       R"([{"Kind": "Bad", "Rate": 1}])", {enemies + "Bad.json", "field \"_speed\"", "above 0"}},
      {"agent that cannot walk", R"({"base": "enemies/Mid", "components": [{"type": "NavMeshAgent", "Speed": 0}]})",
       R"([{"Kind": "Bad", "Rate": 1}])",
       {tables, "ExtraKinds[0].Kind", enemies + "Bad.json", "\"NavMeshAgent\", field \"Speed\"", "above 0, got 0"}},
      {"not a unit", R"({"name": "Bad"})", R"([{"Kind": "Bad", "Rate": 1}])", {tables, "no Enemy component"}},
      {"derivation cycle", R"({"base": "enemies/Bad"})", R"([{"Kind": "Bad", "Rate": 1}])",
       {tables, "Bad", "circle: enemies/Bad -> enemies/Bad"}},
      {"negative rate", nullptr, R"([{"Kind": "Mid", "Rate": -1}])", {tables, "ExtraKinds[0].Rate"}},
      {"rate and share", nullptr, R"([{"Kind": "Mid", "Rate": 2, "Share": 0.5}])",
       {tables, "ExtraKinds[0].Share", "\"Rate\" or by \"Share\", not both"}},
      {"neither rate nor share", nullptr, R"([{"Kind": "Mid"}])", {tables, "ExtraKinds[0]", "needs a \"Rate\""}},
      {"share of 0", nullptr, R"([{"Kind": "Mid", "Share": 0}])", {tables, "ExtraKinds[0].Share", "above 0"}},
      {"share above 1", nullptr, R"([{"Kind": "Mid", "Share": 1.5}])", {tables, "ExtraKinds[0].Share"}},
      {"shares above all spawns", nullptr, R"([{"Kind": "Mid", "Share": 0.75}, {"Kind": "Big", "Share": 0.5}])",
       {tables, "ExtraKinds", "add up to 1.25"}},
  };
  for (const Case& c : cases) {
    // Takes away the kind file of the case before; remove does nothing when the file is absent, as
    // in the first round.
    std::filesystem::remove(_dir / "templates/enemies/Bad.json");
    if (c.kindFile) Write("templates/enemies/Bad.json", c.kindFile);
    Table(c.row);
    // A fresh library for each case: a failed load is not cached, but a good template would be.
    AssetLibrary fresh(runtime, _dir.string());
    // Stays empty if the load throws nothing, and then the expected parts are not found and the
    // case fails.
    std::string message;
    try {
      fresh.Table("Levels");
    } catch (const DataError& e) {
      message = e.what();
    }
    // Adds the case's name to failures reported from inside ExpectInOrder, which does not know the
    // case.
    SCOPED_TRACE(c.what);
    ExpectInOrder(message, c.parts);
  }
}

}  // namespace

namespace {
// A designer's kind with 5 hit points, derived from Mid in the test, spawned towards a keep.
class DerivedKindBar : public EnemyKinds {
 protected:
  // Builds a new keep and canvas on every call, so a test can spawn several units one after
  // another. The kind's template file must be written before the call.
  Enemy* Spawn(const std::string& kind) {
    SceneObject* keep = runtime.CreateObject("Keep");
    keep->SetPosition({0, 1, -20});
    BoxCollider* target = keep->AddComponent<BoxCollider>();
    target->SetSize({10, 2, 2});
    target->SetIsTrigger(true);
    target->Nav = NavRole::Ignore;
    SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Enemy* e = library.Instantiate("enemies/" + kind)->GetComponent<Enemy>();
    e->Initial(target, canvas);
    // One frame passes before the caller gets the unit, so its bar is measured after a first
    // update.
    runtime.RunFrames(1, 1.0f / 60);
    return e;
  }
  // Red jumps to the new level at a hit, and Yellow slides after it. Both are found by their path
  // in the bar's template, so renaming a node there breaks these helpers.
  static RectTransform* Red(HitPointBar* bar) {
    return bar->Object()->Find("Panel/Lines/Red")->GetComponent<RectTransform>();
  }
  static RectTransform* Yellow(HitPointBar* bar) {
    return bar->Object()->Find("Panel/Lines/Yellow")->GetComponent<RectTransform>();
  }
};
}  // namespace

TEST_F(DerivedKindBar, AKindOfFiveHitPointsEmptiesAFifthOfTheBarPerHit) {
  Write("templates/enemies/Tank.json",
        R"({"base": "enemies/Mid", "components": [{"type": "Enemy", "_hitPoints": 5, "_points": 5}]})");
  Enemy* e = Spawn("Tank");
  ASSERT_EQ(e->EnemyType(), 5);
  HitPointBar* bar = e->HpBar();
  ASSERT_NE(bar, nullptr) << "the bar comes from Mid";
  EXPECT_EQ(bar->MaxPoints(), 5);
  // Taken before the first hit, so the checks below work with fractions of the width and not with
  // fixed sizes.
  const float full = Red(bar)->Size().x;
  ASSERT_GT(full, 0);
  // Stops at four hits because the bar is gone after the fifth. At hit 2, for example, red is (5 -
  // 2) / 5 = 0.6 of the full width, and yellow starts at an inset of 1/5, where red stood after
  // hit 1.
  for (int hit = 1; hit <= 4; ++hit) {
    e->TakeDamage();
    EXPECT_NEAR(Red(bar)->Size().x / full, (5.0f - hit) / 5, 0.001f) << "hit " << hit;
    EXPECT_NEAR(bar->AligmentStart(), full * (hit - 1) / 5, 0.01f) << "the yellow line slides on from the last level";
    // The slide must be over before the next hit, or yellow would not start from the level red has
    // now.
    runtime.RunSeconds(1.0f, 1.0f / 60);
    EXPECT_NEAR(Yellow(bar)->Size().x, Red(bar)->Size().x, 0.01f) << "hit " << hit << ": the yellow line caught up";
  }
  EXPECT_EQ(e->HitPoints(), 1);
  e->TakeDamage();
  EXPECT_EQ(e->HpBar(), nullptr) << "the fifth hit kills it and takes the bar";
}

TEST_F(DerivedKindBar, TheSizedKindsBarsKeepTheirFixedLevelsAndOneHitPointEmptiesIt) {
  struct Case {
    const char* kind;
    // These levels are fixed and not equal steps: Big's second inset is 1250, where twice the
    // first would be 1200.
    std::vector<float> insets;  // the red line's right inset after each hit but the last
  } cases[] = {{"Mid", {915}}, {"Big", {600, 1250}}};
  for (const Case& c : cases) {
    Enemy* e = Spawn(c.kind);
    HitPointBar* bar = e->HpBar();
    ASSERT_NE(bar, nullptr) << c.kind;
    for (float inset : c.insets) {
      e->TakeDamage();
      // OffsetMax.x is negative when the right edge lies inside the parent, so the sign is turned
      // to get the inset.
      EXPECT_EQ(-Red(bar)->OffsetMax().x, inset) << c.kind;
    }
  }
  // A one-hit kind with a bar: its bar is gone with the unit, and a bar told so shows empty.
  Write("templates/enemies/Frail.json", R"({"base": "enemies/Mid", "components": [{"type": "Enemy", "_hitPoints": 1}]})");
  Enemy* frail = Spawn("Frail");
  HitPointBar* bar = frail->HpBar();
  ASSERT_NE(bar, nullptr);
  const float full = Red(bar)->Size().x;
  // Called on the bar directly, because the only hit this unit can take removes the bar before it
  // could be measured. The argument is the hit points left, and the unit itself keeps its 1 hit
  // point for the TakeDamage below.
  bar->Decrease(0);
  EXPECT_NEAR(Red(bar)->Size().x, 0, 0.01f * full);
  frail->TakeDamage();
  EXPECT_EQ(frail->HpBar(), nullptr);
}
