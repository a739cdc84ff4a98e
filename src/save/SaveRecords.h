#pragma once

// The six progress records, one per save file, declared with the type registry beside their
// loaders (SaveLoaders.cpp). Field order is the order of the keys in the file.

struct LevelData {
  int LevelNumber = 0;
};

struct WalletData {
  int Money = 0;
};

struct AccruedMoneyData {
  int AccruedMoney = 0;
};

struct StatsData {
  int SpeedLevel = 0;
  int BounceLevel = 0;
  int HitPointLevel = 0;
};

struct SkinData {
  int Skin = 0;
};

struct HapticData {
  bool IsActive = true;
};
