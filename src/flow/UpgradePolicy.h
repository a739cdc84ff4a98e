#pragma once

// How the autoplayer spends its wallet between waves. The default buys the cheapest next upgrade
// the wallet covers, again and again until none is affordable; at equal prices bounces come
// first, then shell speed, then the keep's hit points. Cheap rows go first, so something is
// bought nearly every level, and each buy makes the next row of that upgrade the one to save for.
enum class Upgrade { None, Bounce, Speed, HitPoints };

// Cheapest: as above. SaveForOne: only one line, saving up for each of its rows, and the cheapest
// once that line has nothing left to buy. Never: keeps the money.
enum class Spending { Cheapest, SaveForOne, Never };

// Prices of the next row of each upgrade; a negative price: none left to buy.
struct UpgradePrices {
  int bounce = -1;
  int speed = -1;
  int hitPoints = -1;
};

Upgrade NextPurchase(int money, const UpgradePrices& prices);
Upgrade NextPurchase(int money, const UpgradePrices& prices, Spending spending, Upgrade line);
