#pragma once
#include "core/services/Record.h"

// The six progress records, one per save file. Field order is the order of the keys in the file.

struct LevelData {
  int LevelNumber = 0;
  void Fields(FieldVisitor& v) { v("LevelNumber", LevelNumber); }
};

struct WalletData {
  int Money = 0;
  void Fields(FieldVisitor& v) { v("Money", Money); }
};

struct AccruedMoneyData {
  int AccruedMoney = 0;
  void Fields(FieldVisitor& v) { v("AccruedMoney", AccruedMoney); }
};

struct StatsData {
  int SpeedLevel = 0;
  int BounceLevel = 0;
  int HitPointLevel = 0;
  void Fields(FieldVisitor& v) {
    v("SpeedLevel", SpeedLevel);
    v("BounceLevel", BounceLevel);
    v("HitPointLevel", HitPointLevel);
  }
};

struct SkinData {
  int Skin = 0;
  void Fields(FieldVisitor& v) { v("Skin", Skin); }
};

struct HapticData {
  bool IsActive = true;
  void Fields(FieldVisitor& v) { v("IsActive", IsActive); }
};
