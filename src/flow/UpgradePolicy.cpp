/*
 * Picks at most one upgrade per call from the wallet and the next prices, and changes neither. The
 * four-argument form settles the spending mode first and otherwise falls through to the
 * two-argument scan, so both share one rule for ties and affordability.
 */
#include "flow/UpgradePolicy.h"

Upgrade NextPurchase(int money, const UpgradePrices& prices) {
  Upgrade best = Upgrade::None;
  int bestPrice = 0;
  // In the order that breaks ties: a later one wins only when strictly cheaper.
  const struct {
    Upgrade kind;
    int price;
  } offers[] = {{Upgrade::Bounce, prices.bounce}, {Upgrade::Speed, prices.speed}, {Upgrade::HitPoints, prices.hitPoints}};
  for (const auto& o : offers) {
    // With 50 in the wallet and prices 60, 40 and 40, bounce is skipped and speed stays chosen.
    if (o.price < 0 || o.price > money) continue;
    if (best == Upgrade::None || o.price < bestPrice) {
      best = o.kind;
      bestPrice = o.price;
    }
  }
  return best;
}

Upgrade NextPurchase(int money, const UpgradePrices& prices, Spending spending, Upgrade line) {
  if (spending == Spending::Never) return Upgrade::None;
  if (spending == Spending::SaveForOne) {
    const int price = line == Upgrade::Bounce ? prices.bounce : line == Upgrade::Speed ? prices.speed
                      : line == Upgrade::HitPoints                    ? prices.hitPoints
                                                                      : -1;
    // Returning None for a row the wallet can't cover is what saves up.
    if (price >= 0) return price <= money ? line : Upgrade::None;
  }
  return NextPurchase(money, prices);
}
