#pragma once
#include <optional>
#include <string>

#include "core/assets/TableAsset.h"
#include "core/math/Colour.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "save/SaveLoaders.h"

class LevelRewardsSO;
class Text;

// The wallet of one level scene. Rewards never enter it during a wave: a win or a loss only
// records the amount as accrued money in its own file, and the next level scene's Initing pays it
// in with a count-up of the money text. Purchases debit at once with a count-down. The wallet
// file always holds the final amount; the tweens change only what the text shows.
class MoneyManager : public Component {
  CAROM_COMPONENT(MoneyManager)
 public:
  // Loads the wallet and the accrued money and pays the accrued money. Called once by the level
  // flow controller in its creation step.
  void Initing(int level);
  // Records the level's reward as accrued money for the next scene start.
  void LevelComplete();
  // Records the lose screen's partial reward as accrued money for the next scene start.
  void LevelFailed(int accruedMoney);
  bool IsEnoughtMoney(int price) const { return _money >= price; }
  // Spends the price without checking the balance; callers ask IsEnoughtMoney first. With
  // `after`, the save file that received what was bought: the debit lands on disk only once that
  // file's latest content has.
  void Buy(int price) { Buy(price, std::string()); }
  void Buy(int price, const std::string& after);

  int Money() const { return _money; }
  int AccruedMoney() const { return _accruedMoney; }

 private:
  // Scene fields.
  int _money = 0;
  TableRef<LevelRewardsSO> _levelRewardsSO;
  Ref<Text> _moneyText;
  Colour _encreaseColor{0.45f, 1.0f, 0.45f, 1.0f};
  Colour _decreaseColor{1.0f, 0.4f, 0.35f, 1.0f};

  void RewardMoneyOnStart();
  void MoneyTopTextAnimation(int current, int end, const std::string& after = {});

  int _accruedMoney = 0;
  int _currentLevel = 0;
  std::optional<WalletsaveLoad> _walletsaveLoad;
  std::optional<AccruedMoneySaveLoad> _accruedMoneySaveLoader;
};
