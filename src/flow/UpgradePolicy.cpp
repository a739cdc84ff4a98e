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
    if (o.price < 0 || o.price > money) continue;
    if (best == Upgrade::None || o.price < bestPrice) {
      best = o.kind;
      bestPrice = o.price;
    }
  }
  return best;
}
