/*
 * Checks buying upgrades against a small price table, from the button labels down to the exact
 * text of Stats.json and MoneyData.json. A test writes its files and changes the table first, then
 * calls Init, which builds a wallet and an upgrade manager that read them, and then buys through
 * the TryBuing methods. Data that could not be saved is held outside the scene objects, so the
 * fixture forgets it before and after a test. Two tests leave the manager aside and check the
 * validation of the tables and the authored asset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ui/Text.h"
#include "economy/MoneyManager.h"
#include "economy/StatsSO.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeManager.h"
#include "flow/InputListener.h"
#include "hud/HudFixture.h"
#include "scenes/AssetLibrary.h"
#include "shop/CustomButton.h"
#include "save/SaveFile.h"
#include "support/DeclaredFields.h"
#include "support/TempDataDir.h"

namespace {
const Colour kNormal{1, 1, 1, 1};
const Colour kRed{1, 0, 0, 1};

// Each pair is a value and the price of reaching it. The row index is the level, so {5, 0}, {6,
// 30} means 5 at level 0 and 30 to pay for the 6 of level 1.
std::vector<Stats> Rows(std::vector<std::pair<float, int>> rows) {
  std::vector<Stats> out;
  for (auto [value, price] : rows) out.push_back({value, price});
  return out;
}

class UpgradesTest : public HudFixture {
 protected:
  UpgradesTest() {
    // Unsaved data lives in the process, so what an earlier test failed to write would otherwise
    // be read back here as if it had been bought.
    SaveFile::ForgetUnsaved();
    table->BaseHitPoints = Rows({{5, 0}, {6, 30}, {8, 60}});
    table->BounceCount = Rows({{2, 0}, {3, 50}});
    table->ShellSpeed = Rows({{260, 0}, {280, 40}, {300, 80}});
  }
  // The child names matter: LevelText, Price and PricePanel find the parts again by these paths.
  // The price text sits under the price panel, so it disappears when that panel is switched off at
  // the maximum.
  UpgradeButton* NewButton(const char* name, SceneObject* parent) {
    SceneObject* o = Ui<RectTransform>(name, parent)->Object();
    auto* press = o->AddComponent<CustomButton>();
    auto* button = o->AddComponent<UpgradeButton>();
    SceneObject* pricePanel = Ui<RectTransform>("PricePanel", o)->Object();
    DeclaredFields(*button)
        .Object("_levelText", Ui<Text>("Level", o)->Object())
        .Object("_pricePanel", pricePanel)
        .Object("_price", Ui<Text>("Price", pricePanel)->Object())
        .Object("_customButton", press->Object());
    return button;
  }
  // A fresh scene's wallet and upgrades, as each level scene makes them; Init reads the files.
  UpgradeManager* Init(int level = 2) {
    Runtime::BuildScope scope(runtime);
    SceneObject* w = runtime.CreateObject("Wallet");
    wallet = w->AddComponent<MoneyManager>();
    DeclaredFields(*wallet).Object("_moneyText", Ui<Text>("MoneyText", w)->Object());
    SceneObject* o = runtime.CreateObject("Upgrades");
    stats = o->AddComponent<UpgradeManager>();
    panel = Ui<RectTransform>("Panel", o);
    health = NewButton("Health", panel->Object());
    bounce = NewButton("Bounce", panel->Object());
    speed = NewButton("Speed", panel->Object());
    DeclaredFields(*stats)
        .Table("_statsSO", table)
        .Set("_moveSpeed", 0.4)
        .Object("_moneyManager", w)
        .Set("_normalColor", kNormal)
        .Set("_redColor", kRed)
        .Objects("_statsVisual", {{"UpgradePanel", panel->Object()},
                                  {"Health", health->Object()},
                                  {"Bounce", bounce->Object()},
                                  {"Speed", speed->Object()}});
    // Subscribed before the two init calls, so an OnChange raised during start-up would be counted
    // too.
    stats->OnChange.SubscribeCallback({}, this, [this] { ++changes; });
    // The wallet goes first, because InitStats colours the prices by the balance, and that has to
    // be loaded by then.
    wallet->Initing(level);
    stats->InitStats(level);
    return stats;
  }
  // Writes the same compact form that the wallet saves, so tests can compare the file as text. It
  // has no effect on a wallet that Init has already made.
  void SetMoney(int money) { data.Write("MoneyData.json", "{\"Money\":" + std::to_string(money) + "}"); }
  ~UpgradesTest() override { SaveFile::ForgetUnsaved(); }
  static Text* LevelText(UpgradeButton* b) { return b->Object()->Find("Level")->GetComponent<Text>(); }
  static Text* Price(UpgradeButton* b) { return b->Object()->Find("PricePanel/Price")->GetComponent<Text>(); }
  static SceneObject* PricePanel(UpgradeButton* b) { return b->Object()->Find("PricePanel"); }
  // Joins both labels for one comparison, for example "1 @ 30" for level 1 at a price of 30.
  static std::string Shown(UpgradeButton* b) { return LevelText(b)->GetText() + " @ " + Price(b)->GetText(); }

  TempDataDir data;
  // The manager gets this same object, so a test that needs other rows replaces them before Init.
  std::shared_ptr<StatsSO> table = std::make_shared<StatsSO>();
  // Init points these at the newest objects. It does not destroy those of an earlier Init, so a
  // test that still needs them must keep its own pointer.
  MoneyManager* wallet = nullptr;
  UpgradeManager* stats = nullptr;
  RectTransform* panel = nullptr;
  UpgradeButton *health = nullptr, *bounce = nullptr, *speed = nullptr;
  int changes = 0;
};
}  // namespace

TEST_F(UpgradesTest, WithoutASaveEveryUpgradeStartsAtRowZeroAndOffersLevelOne) {
  SetMoney(35);
  Init();
  EXPECT_EQ(stats->HitPoint(), 5);
  EXPECT_EQ(stats->Bounce(), 2);
  EXPECT_EQ(stats->Speed(), 260.0f);
  // The label names the level on offer, not the one owned: row 0 is in use, and row 1 is shown
  // with its price. With 35 in the wallet the 30 is affordable, the 40 and 50 are not.
  EXPECT_EQ(Shown(health), "1 @ 30");
  EXPECT_EQ(Shown(bounce), "1 @ 50");
  EXPECT_EQ(Shown(speed), "1 @ 40");
  EXPECT_EQ(Price(health)->Color, kNormal);
  EXPECT_EQ(Price(bounce)->Color, kRed);
  EXPECT_EQ(Price(speed)->Color, kRed);
  EXPECT_TRUE(panel->Object()->ActiveSelf());
  EXPECT_EQ(changes, 0) << "the level flow controller reads the values itself";
  EXPECT_FALSE(data.Exists("Stats.json"));
}

TEST_F(UpgradesTest, BuyingTheLastRowDebitsShowsMaxRaisesOnChangeAndSavesTheLevels) {
  SetMoney(100);
  data.Write("Stats.json", R"({"SpeedLevel":1,"BounceLevel":0,"HitPointLevel":1})");
  Init();
  EXPECT_EQ(stats->Speed(), 280.0f);
  EXPECT_EQ(stats->HitPoint(), 6);
  EXPECT_EQ(Shown(speed), "2 @ 80");
  // Speed goes from row 1 to row 2, the last: 100 - 80 leaves 20, and the value becomes 300.
  // Nothing is left to offer, so the button changes to its maximum state.
  stats->TryBuingSpeed();
  EXPECT_EQ(wallet->Money(), 20);
  EXPECT_EQ(stats->Speed(), 300.0f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(LevelText(speed)->GetText(), "MAX.");
  EXPECT_TRUE(speed->IsLastUpgrade());
  EXPECT_FALSE(PricePanel(speed)->ActiveSelf());
  EXPECT_FALSE(speed->Press()->Enabled());
  EXPECT_EQ(Price(speed)->Color, kNormal) << "at the maximum the price counts as 0";
  EXPECT_EQ(Price(health)->Color, kRed) << "60 is more than the 20 left";
  // The comparison is by text, so the order of the keys and the lack of spaces are part of what is
  // checked.
  EXPECT_EQ(data.Read("Stats.json"), R"({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1})");
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":20})");

  // The log is emptied so that the message can come only from the second attempt, which must
  // neither debit nor raise OnChange.
  logLines.clear();
  stats->TryBuingSpeed();
  EXPECT_TRUE(LogHas("MAX LEVEL!"));
  EXPECT_EQ(wallet->Money(), 20);
  EXPECT_EQ(changes, 1);
}

TEST_F(UpgradesTest, APriceEqualToTheBalanceIsAffordableAndTheRestTurnRed) {
  SetMoney(30);
  Init();
  // Exactly 30 for a price of 30, so the check has to accept equality. The balance of 0 then turns
  // the new price of 60 and the untouched 50 and 40 red.
  stats->TryBuingHitPoints();
  EXPECT_EQ(wallet->Money(), 0);
  EXPECT_EQ(stats->HitPoint(), 6);
  EXPECT_EQ(Shown(health), "2 @ 60");
  for (UpgradeButton* b : {health, bounce, speed}) EXPECT_EQ(Price(b)->Color, kRed) << b->Object()->Name();
  EXPECT_EQ(data.Read("Stats.json"), R"({"SpeedLevel":0,"BounceLevel":0,"HitPointLevel":1})");
}

TEST_F(UpgradesTest, NotEnoughMoneyChangesNothing) {
  // One less than the 50 that the first bounce upgrade costs.
  SetMoney(49);
  Init();
  stats->TryBuingBounce();
  EXPECT_TRUE(LogHas("Not enought money!"));
  EXPECT_EQ(wallet->Money(), 49);
  EXPECT_EQ(stats->Bounce(), 2);
  EXPECT_EQ(Shown(bounce), "1 @ 50");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(data.Exists("Stats.json"));
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":49})");
}

TEST_F(UpgradesTest, TheTwoEndMarkers) {
  // A next row priced 0 shows the maximum and cannot be pressed; one priced -1 is shown with its
  // price and refused when bought.
  table->BounceCount = Rows({{2, 0}, {3, 0}});
  // By plain comparison 500 covers -1, and paying it would add money. The refusal therefore has to
  // depend on the marker, not on the balance.
  table->ShellSpeed = Rows({{260, 0}, {280, -1}});
  table->BaseHitPoints = Rows({{5, 0}});
  SetMoney(500);
  Init();
  EXPECT_EQ(LevelText(bounce)->GetText(), "MAX.");
  EXPECT_FALSE(bounce->Press()->Enabled());
  EXPECT_EQ(LevelText(health)->GetText(), "MAX.") << "a single row is the maximum at once";
  EXPECT_FALSE(PricePanel(health)->ActiveSelf());
  EXPECT_EQ(Shown(speed), "1 @ -1");
  stats->TryBuingSpeed();
  EXPECT_TRUE(LogHas("MAX LEVEL!"));
  EXPECT_EQ(wallet->Money(), 500);
  EXPECT_EQ(stats->Speed(), 260.0f);
}

TEST_F(UpgradesTest, BounceAndHitPointValuesAreTruncated) {
  // Rounding would give 3 and 4 here; cutting off the fraction gives 2 and 3.
  table->BounceCount = Rows({{2.9f, 0}, {3.99f, 10}});
  table->BaseHitPoints = Rows({{5.7f, 0}});
  SetMoney(10);
  Init();
  EXPECT_EQ(stats->Bounce(), 2);
  EXPECT_EQ(stats->HitPoint(), 5);
  stats->TryBuingBounce();
  EXPECT_EQ(stats->Bounce(), 3);
}

TEST_F(UpgradesTest, SavedLevelsOutsideTheTablesAreClampedIntoThemAndSavedSo) {
  SetMoney(100);
  // The speed table ends at row 2, so 9 becomes 2, and -3 becomes 0. The level of 1 is in range
  // and stays.
  data.Write("Stats.json", R"({"SpeedLevel":9,"BounceLevel":-3,"HitPointLevel":1})");
  Init();
  EXPECT_EQ(stats->SpeedLevel(), 2);
  EXPECT_EQ(stats->Speed(), 300.0f);
  EXPECT_EQ(LevelText(speed)->GetText(), "MAX.");
  EXPECT_EQ(stats->BounceLevel(), 0);
  EXPECT_TRUE(LogHas("Stats.json: SpeedLevel 9 is outside its table (0 to 2); using 2"));
  // One purchase writes the three levels together, so the corrected speed and bounce levels reach
  // the file along with the new hit point level.
  stats->TryBuingHitPoints();
  EXPECT_EQ(data.Read("Stats.json"), R"({"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":2})");
}

TEST_F(UpgradesTest, ADamagedSaveIsSetAsideAndTheUpgradesStartAtZero) {
  // The JSON breaks off after the colon. The text is kept unchanged under the .bad name, so the
  // player's file is not lost when the upgrades start again from zero.
  data.Write("Stats.json", "{\"SpeedLevel\":");
  Init();
  EXPECT_EQ(stats->SpeedLevel(), 0);
  EXPECT_TRUE(data.Exists("Stats.json.bad"));
  EXPECT_EQ(data.Read("Stats.json.bad"), "{\"SpeedLevel\":");
}

TEST_F(UpgradesTest, LevelOneHasNoPanelAndTheFirstTapSlidesThePanelAway) {
  Init(1);
  EXPECT_FALSE(panel->Object()->ActiveSelf());

  UpgradeManager* next = Init(2);
  ASSERT_TRUE(panel->Object()->ActiveSelf());
  InputListener::OnTap.Raise({270, 400, 0});
  // The slide lasts 0.4 s, so at 0.2 s the panel is under way between 0 and -1150, and at 0.5 s it
  // has arrived.
  Simulate(0.2f);
  EXPECT_LT(panel->AnchoredY(), 0.0f);
  EXPECT_GT(panel->AnchoredY(), -1150.0f);
  Simulate(0.3f);
  EXPECT_EQ(panel->AnchoredY(), -1150.0f);
  next->ShowStats();
  Simulate(0.5f);
  EXPECT_EQ(panel->AnchoredY(), 0.0f);
  InputListener::OnTap.Raise({270, 400, 0});  // the first tap only
  Simulate(0.5f);
  EXPECT_EQ(panel->AnchoredY(), 0.0f);
}

TEST_F(UpgradesTest, ATableWithAnEmptyListOrAPaidRefundIsRefusedNamingTheList) {
  struct Case {
    const char* list;
    // A pointer to member lets each case replace one list by name while the loop body stays the
    // same.
    std::vector<Stats> StatsSO::*member;
    std::vector<Stats> rows;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"BaseHitPoints", &StatsSO::BaseHitPoints, {}, "BaseHitPoints: the list has no row"},
      {"ShellSpeed", &StatsSO::ShellSpeed, Rows({{260, 0}, {280, -5}}), "ShellSpeed[1].Price: -5 is below -1"},
  };
  for (const Case& c : cases) {
    // The rows go into a copy, so the shared table stays valid for the last check of this test.
    auto bad = std::make_shared<StatsSO>(*table);
    (*bad).*c.member = c.rows;
    try {
      bad->Validate();
      // Reached only when Validate did not throw. Without it, an accepted table would pass
      // unnoticed.
      ADD_FAILURE() << c.list << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  EXPECT_NO_THROW(table->Validate());
}

TEST_F(UpgradesTest, TheAuthoredTablesStartAtTheFirstLevelsValuesAndRiseInValueAndPrice) {
  AssetLibrary library(runtime, std::string(CAROM_SOURCE_DIR) + "/assets");
  auto authored = library.Table<StatsSO>("upgrades/Stats");
  ASSERT_TRUE(authored);
  EXPECT_NO_THROW(authored->Validate());
  for (const auto* rows : {&authored->BaseHitPoints, &authored->BounceCount, &authored->ShellSpeed}) {
    ASSERT_GE(rows->size(), 4u);
    for (size_t i = 1; i < rows->size(); ++i) {
      SCOPED_TRACE("row " + std::to_string(i));
      EXPECT_GT((*rows)[i].Value, (*rows)[i - 1].Value);
      // Row 0 is owned from the start, so its price is not used as a bound: row 1 must merely cost
      // more than 0. Later rows must cost more than the one before, which also rules out the
      // markers 0 and -1.
      EXPECT_GT((*rows)[i].Price, i > 1 ? (*rows)[i - 1].Price : 0);
    }
  }
  EXPECT_EQ(authored->BounceCount[0].Value, 2.0f) << "the first level's bounces";
}

TEST_F(UpgradesTest, AnUpgradeThatCannotBeSavedLeavesTheWalletOnDiskUndebitedUntilItLands) {
  SetMoney(100);
  // A directory under the file's name makes the write of Stats.json fail while other files can
  // still be saved.
  std::filesystem::create_directory(data.File("Stats.json"));
  Init();
  stats->TryBuingSpeed();  // 40
  EXPECT_EQ(wallet->Money(), 60);
  EXPECT_EQ(stats->Speed(), 280.0f);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":100})") << "no debit on disk without the upgrade";
  EXPECT_TRUE(LogHas("Could not save Stats.json"));

  Init();  // the next level scene in this run plays on with what was bought
  // The file still says 100, so the 60 can come only from the unsaved data kept in the process.
  EXPECT_EQ(wallet->Money(), 60);
  EXPECT_EQ(stats->Speed(), 280.0f);

  std::filesystem::remove(data.File("Stats.json"));
  stats->TryBuingBounce();  // 50: the levels land, then both debits
  EXPECT_EQ(data.Read("Stats.json"), R"({"SpeedLevel":1,"BounceLevel":1,"HitPointLevel":0})");
  // 100 - 40 - 50 = 10: the debit held back earlier is written together with the new one, once the
  // levels are on disk.
  EXPECT_EQ(data.Read("MoneyData.json"), R"({"Money":10})");
}
