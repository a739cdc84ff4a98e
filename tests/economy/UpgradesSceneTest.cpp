#include <gtest/gtest.h>

#include <string>

#include "core/services/Random.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/ui/Text.h"
#include "economy/MoneyManager.h"
#include "economy/UpgradeButton.h"
#include "economy/UpgradeManager.h"
#include "flow/GameProcessManager.h"
#include "hud/HitPointsManager.h"
#include "launcher/Canon.h"
#include "scenes/AssetLibrary.h"
#include "shop/ButtonShop.h"
#include "support/GameScene.h"

namespace {
// The upgrade panel's price colours: "_normalColor" [1, 1, 1, 1] and "_redColor" "#ff5a4a".
const Colour kPriceNormal = Colour::White();
const Colour kPriceRed{1.0f, 0x5a / 255.0f, 0x4a / 255.0f, 1.0f};

// The real build from the start-up scene, at a saved level past the first, so the menu before the
// wave offers the upgrades.
class UpgradesScene : public GameSceneFixture {
 protected:
  void Start(int levelNumber, int money, const char* stats = nullptr) {
    data.Write("LevelData.json", "{\"LevelNumber\":" + std::to_string(levelNumber) + "}");
    data.Write("MoneyData.json", "{\"Money\":" + std::to_string(money) + "}");
    if (stats) data.Write("Stats.json", stats);
    runtime.LoadSceneNow(0);
    Step();  // the start-up scene picks the level scene
    Step();  // its first frame
    Find();
  }
  void Find() {
    level = runtime.FindFirst<GameProcessManager>();
    upgrades = runtime.FindFirst<UpgradeManager>();
    wallet = runtime.FindFirst<MoneyManager>();
    keep = runtime.FindFirst<HitPointsManager>();
    launcher = runtime.FindFirst<Canon>();
    shopButton = runtime.FindFirst<ButtonShop>();
  }
  RectTransform& Panel() { return *upgrades->Object()->Find("Panel")->GetComponent<RectTransform>(); }
  UpgradeButton& Card(const char* name) { return *Panel().Object()->Find(name)->GetComponent<UpgradeButton>(); }
  Colour PriceColour(const char* card) {
    return Card(card).Object()->Find("PricePanel/Price")->GetComponent<Text>()->Color;
  }
  float PanelY() { return Panel().AnchoredY(); }

  GameProcessManager* level = nullptr;
  UpgradeManager* upgrades = nullptr;
  MoneyManager* wallet = nullptr;
  HitPointsManager* keep = nullptr;
  Canon* launcher = nullptr;
  ButtonShop* shopButton = nullptr;
};
}  // namespace

TEST_F(UpgradesScene, PressingTheCardsBeforeTheWaveBuysAndAppliesTheUpgradesAndTheNextSceneKeepsThem) {
  Start(2, 200);
  ASSERT_NE(upgrades, nullptr);
  ASSERT_EQ(level->CurrentLevel(), 2);
  EXPECT_TRUE(Panel().Object()->ActiveInHierarchy());
  const int hp = keep->HitPoints();
  const float speed = launcher->ShellSpeed();
  const int bounces = launcher->ShellBounce();
  EXPECT_EQ(hp, upgrades->HitPoint());
  EXPECT_EQ(speed, upgrades->Speed());

  Tap(CentreOf(*Card("Health").Object()));
  EXPECT_EQ(keep->HitPoints(), upgrades->HitPoint());
  EXPECT_GT(keep->HitPoints(), hp);
  const int afterHealth = wallet->Money();
  EXPECT_LT(afterHealth, 200);
  Tap(CentreOf(*Card("Speed").Object()));
  EXPECT_GT(launcher->ShellSpeed(), speed);
  EXPECT_EQ(launcher->ShellSpeed(), upgrades->Speed());
  Tap(CentreOf(*Card("Bounce").Object()));
  EXPECT_EQ(launcher->ShellBounce(), bounces + 1);
  EXPECT_LT(wallet->Money(), afterHealth);
  EXPECT_FALSE(level->IsStartGame()) << "a press on a card is not a tap on the play field";
  EXPECT_EQ(data.Read("Stats.json"), R"({"SpeedLevel":1,"BounceLevel":1,"HitPointLevel":1})");
  EXPECT_EQ(data.Read("MoneyData.json"), "{\"Money\":" + std::to_string(wallet->Money()) + "}");
  EXPECT_EQ(runtime.FailureCount(), 0u) << (logLines.empty() ? "" : logLines.back());

  // The first tap on the field starts the wave; the panel and the shop button slide away.
  Tap({270, 480, 0});
  EXPECT_TRUE(level->IsStartGame());
  Simulate(0.6f);
  EXPECT_EQ(PanelY(), -1150.0f);
  EXPECT_TRUE(shopButton->IsGameStart());

  // Another scene start reads the bought levels back.
  runtime.LoadSceneNow(1);
  Step();
  Find();
  EXPECT_EQ(upgrades->SpeedLevel(), 1);
  EXPECT_EQ(keep->HitPoints(), upgrades->HitPoint());
  EXPECT_EQ(launcher->ShellSpeed(), upgrades->Speed());
  EXPECT_EQ(launcher->ShellBounce(), bounces + 1);
}

TEST_F(UpgradesScene, ACardTooDearForTheWalletIsRefusedAndTheWaveStillWaits) {
  Start(3, 10);
  const int hp = keep->HitPoints();
  UpgradeButton& health = Card("Health");
  EXPECT_EQ(PriceColour("Health"), kPriceRed) << "shown red";
  Tap(CentreOf(*health.Object()));
  EXPECT_TRUE(LogHas("Not enought money!"));
  EXPECT_EQ(keep->HitPoints(), hp);
  EXPECT_EQ(wallet->Money(), 10);
  EXPECT_FALSE(data.Exists("Stats.json"));
  EXPECT_FALSE(level->IsStartGame());
}

TEST_F(UpgradesScene, TheLastWavesRewardIsInTheWalletBeforeTheCardsColourTheirPrices) {
  // 10 in the wallet and 40 earned last wave: the cards of 30 and 40 are affordable only once the
  // reward has been paid in, the one of 60 is not affordable at all.
  data.Write("AccruedMoneyData.json", "{\"AccruedMoney\":40}");
  Start(2, 10);
  EXPECT_EQ(wallet->Money(), 50);
  EXPECT_EQ(PriceColour("Health"), kPriceNormal);
  EXPECT_EQ(PriceColour("Speed"), kPriceNormal);
  EXPECT_EQ(PriceColour("Bounce"), kPriceRed);
}

TEST_F(UpgradesScene, ACardPressedJustAfterTheFirstTapBuysNothingSinceTheWalletHoldsStillThroughTheWave) {
  Start(2, 200);
  const Vec3 card = CentreOf(*Card("Health").Object());
  const int hp = keep->HitPoints();
  // The tap that starts the wave and a second finger on a card within the same frame, while the
  // panel still stands where it was.
  input.Down(0, {270, 500, 0});
  input.Up(0, {270, 500, 0});
  input.Down(1, card);
  input.Up(1, card);
  Step();
  ASSERT_TRUE(level->IsStartGame());
  EXPECT_EQ(wallet->Money(), 200);
  EXPECT_EQ(keep->HitPoints(), hp);
  EXPECT_FALSE(data.Exists("Stats.json"));
}

TEST_F(UpgradesScene, LevelOneShowsNoUpgradePanel) {
  Start(1, 500);
  EXPECT_EQ(level->CurrentLevel(), 1);
  EXPECT_FALSE(Panel().Object()->ActiveInHierarchy());
}
