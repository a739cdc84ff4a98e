#include "economy/MoneyManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/registry/Declare.h"
#include "core/services/Log.h"
#include "core/tween/Tweens.h"
#include "core/ui/Text.h"
#include "flow/LevelRewardsSO.h"

namespace {
// Whoever reaches the wallet before Initing meets a clear error instead of a null loader.
template <class L>
L& Loader(std::optional<L>& loader) {
  if (!loader) throw MissingReferenceError("MoneyManager: Initing has not run yet");
  return *loader;
}
}  // namespace

void MoneyManager::Initing(int level) {
  _currentLevel = level;
  _walletsaveLoad.emplace();
  _accruedMoneySaveLoader.emplace();
  if (_walletsaveLoad->IsExistFile()) {
    _money = _walletsaveLoad->Load();
    if (_money < 0) {
      // An edited file; a debt would make every price unaffordable for good.
      Log::Write(std::string(kMoneyDataFile) + ": Money " + std::to_string(_money) + " is below 0; using 0");
      _money = 0;
    }
  }
  if (_accruedMoneySaveLoader->IsExistFile()) _accruedMoney = _accruedMoneySaveLoader->Load();
  RewardMoneyOnStart();
}

void MoneyManager::RewardMoneyOnStart() {
  if (_accruedMoney < 1) {
    _moneyText->SetText(std::to_string(_money));
    return;
  }
  const int old = _money;
  // A wallet at the top of the int range stays full rather than wrapping round to a debt.
  const int room = std::numeric_limits<int>::max() - std::max(old, 0);
  _money = _accruedMoney > room ? std::numeric_limits<int>::max() : old + _accruedMoney;
  _accruedMoney = 0;
  // The wallet gets the sum first and the accrued file is cleared only once that has landed: a
  // failure or a crash in between pays the reward twice rather than losing it.
  MoneyTopTextAnimation(old, _money);
  _accruedMoneySaveLoader->Save(0, _walletsaveLoad->Path());
}

void MoneyManager::MoneyTopTextAnimation(int current, int end, const std::string& after) {
  Text& text = *_moneyText;
  text.Color = end < current ? _decreaseColor : _encreaseColor;
  Loader(_walletsaveLoad).Save(end, after);
  Text* shown = &text;
  Tweens::ToInt(nullptr, [shown](int v) { shown->SetText(std::to_string(v)); }, end, 0.5f)
      .From(current)
      .SetLink(text.Object())
      .OnComplete([shown] { shown->Color = Colour::White(); });
}

void MoneyManager::LevelComplete() {
  if (!_levelRewardsSO) throw MissingReferenceError("MoneyManager: the table _levelRewardsSO is not set");
  _accruedMoney = _levelRewardsSO->GetRewardsByLvl(_currentLevel);
  Loader(_accruedMoneySaveLoader).Save(_accruedMoney);
}

void MoneyManager::LevelFailed(int accruedMoney) {
  _accruedMoney = accruedMoney;
  Loader(_accruedMoneySaveLoader).Save(_accruedMoney);
}

void MoneyManager::Buy(int price, const std::string& after) {
  const int old = _money;
  MoneyTopTextAnimation(old, old - price, after);
  _money = old - price;
}

CAROM_DECLARE(MoneyManager, d) {
  d.Field("_money", &MoneyManager::_money)
      .Field("_levelRewardsSO", &MoneyManager::_levelRewardsSO)
      .Required("_moneyText", &MoneyManager::_moneyText)
      .Field("_encreaseColor", &MoneyManager::_encreaseColor)
      .Field("_decreaseColor", &MoneyManager::_decreaseColor)
      .Operation("Initing", &MoneyManager::Initing)
      .Operation("LevelComplete", &MoneyManager::LevelComplete)
      .Operation("LevelFailed", &MoneyManager::LevelFailed)
      .Operation("Buy", static_cast<void (MoneyManager::*)(int)>(&MoneyManager::Buy));
}
