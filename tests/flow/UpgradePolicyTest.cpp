/*
 * Runs tables of wallets and prices through the purchase rule and compares the upgrade it names.
 * The first test covers buying the cheapest, the second the spending habits that change or suspend
 * that rule.
 */
#include <gtest/gtest.h>

#include "flow/UpgradePolicy.h"

TEST(UpgradePolicy, BuysTheCheapestAffordableRowWithTiesToBouncesThenSpeed) {
  // Prices stand in the order bounce, speed, hit points, and -1 marks a line with nothing left to
  // buy. So {300, 80, 60} with 500 gives hit points, at 60.
  struct Case {
    const char* what;
    int money;
    UpgradePrices prices;
    Upgrade expected;
  } cases[] = {
      {"the cheapest of three", 500, {300, 80, 60}, Upgrade::HitPoints},
      {"the cheapest one affordable", 100, {150, 80, 120}, Upgrade::Speed},
      {"exactly the price is enough", 60, {60, 70, 80}, Upgrade::Bounce},
      {"bounce wins a tie", 100, {50, 50, 50}, Upgrade::Bounce},
      {"speed wins a tie with hit points", 100, {90, 50, 50}, Upgrade::Speed},
      {"a table at its end is skipped", 1000, {-1, 400, -1}, Upgrade::Speed},
      {"nothing affordable", 40, {60, 50, 45}, Upgrade::None},
      {"nothing left", 1000, {-1, -1, -1}, Upgrade::None},
  };
  for (const Case& c : cases) EXPECT_EQ(NextPurchase(c.money, c.prices), c.expected) << c.what;
}

TEST(UpgradePolicy, ASaverBuysOnlyTheirLineUntilItEndsAndANonSpenderNothing) {
  // With 200 in the wallet a saver for bounces buys nothing, although speed and hit points are
  // affordable, because the bounce costs 300. Only when that line reads -1 does the cheapest rule
  // apply again.
  const UpgradePrices prices{300, 80, 60};
  struct Case {
    const char* what;
    int money;
    UpgradePrices prices;
    Spending spending;
    Upgrade line;
    Upgrade expected;
  } cases[] = {
      {"a saver for bounces waits for one", 200, prices, Spending::SaveForOne, Upgrade::Bounce, Upgrade::None},
      {"and buys it once it is paid for", 300, prices, Spending::SaveForOne, Upgrade::Bounce, Upgrade::Bounce},
      {"a line at its end: the cheapest", 200, {-1, 80, 60}, Spending::SaveForOne, Upgrade::Bounce, Upgrade::HitPoints},
      {"the cheapest buyer is as before", 200, prices, Spending::Cheapest, Upgrade::Bounce, Upgrade::HitPoints},
      {"who never spends keeps it all", 5000, prices, Spending::Never, Upgrade::Bounce, Upgrade::None},
  };
  for (const Case& c : cases) EXPECT_EQ(NextPurchase(c.money, c.prices, c.spending, c.line), c.expected) << c.what;
}
