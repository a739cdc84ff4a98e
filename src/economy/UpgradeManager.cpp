/*
 * Loads the saved upgrade levels, turns them into the speed, bounce and hit point values in use,
 * and sells the next level of each. InitStats must run first, since it checks the tables and
 * creates the loader that purchases need. A purchase passes from a TryBuing method for one upgrade
 * through TryBuingNext to TryBuing, which saves, debits and redraws; the new value is then set and
 * OnChange raised. The first tap ends the selling and slides the panel away.
 */
#include "economy/UpgradeManager.h"

#include <algorithm>
#include <string>

#include "core/registry/Declare.h"
#include "core/services/Log.h"
#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "economy/MoneyManager.h"
#include "economy/UpgradeButton.h"
#include "shop/CustomButton.h"
#include "flow/InputListener.h"

namespace {
// The price of the row above `level`: at level 1 it is row 2's. Past the last row it is 0, which a
// wallet that is not in debt can afford, so a finished upgrade gets the normal colour.
int PriceAfter(const std::vector<Stats>& rows, int level) {
  const size_t next = static_cast<size_t>(level) + 1;
  return next < rows.size() ? rows[next].Price : 0;
}

// A saved level past a shortened table, or a negative one from an edited file, would index
// outside the rows: it is clamped into the table, and said so.
int ClampedLevel(int saved, const std::vector<Stats>& rows, const char* key) {
  // The table must have at least one row, or the upper bound would be -1 and below the lower one;
  // InitStats validates first. With 3 rows, a saved 7 becomes 2 and a saved -1 becomes 0.
  const int top = static_cast<int>(rows.size()) - 1;
  const int level = std::clamp(saved, 0, top);
  if (level != saved)
    Log::Write(std::string("Stats.json: ") + key + " " + std::to_string(saved) + " is outside its table (0 to " +
               std::to_string(top) + "); using " + std::to_string(level));
  return level;
}
}  // namespace

StatsSaveLoad& UpgradeManager::Loader() {
  if (!_statsSaveLoad.loader) throw MissingReferenceError("UpgradeManager: InitStats has not run yet");
  return *_statsSaveLoad.loader;
}

StatsSO& UpgradeManager::Table() const {
  if (!_statsSO) throw MissingReferenceError("UpgradeManager: the table _statsSO is not set");
  return *_statsSO;
}

void UpgradeManager::InitStats(int level) {
  StatsSO& table = Table();
  // Has to come before any row is read: the clamping and the indexing below both rely on non-empty
  // lists.
  table.Validate();
  if (level == 1) HidestatsImmidiately();
  _onTap = InputListener::OnTap.Subscribe(this, &UpgradeManager::StartGame);
  _statsData = StatsData{};
  // The loader is given the record's address, so purchases change _statsData in place and then
  // call Save.
  _statsSaveLoad.loader.emplace(&_statsData);
  if (_statsSaveLoad.loader->IsExistFile()) {
    const StatsData& saved = _statsSaveLoad.loader->Load();
    _speedLevel = ClampedLevel(saved.SpeedLevel, table.ShellSpeed, "SpeedLevel");
    _bounceLevel = ClampedLevel(saved.BounceLevel, table.BounceCount, "BounceLevel");
    _healthLevel = ClampedLevel(saved.HitPointLevel, table.BaseHitPoints, "HitPointLevel");
    // The record always carries the levels in use, so the next save writes them.
    _statsData = StatsData{_speedLevel, _bounceLevel, _healthLevel};
  }
  _speed = table.ShellSpeed[static_cast<size_t>(_speedLevel)].Value;
  _bounce = static_cast<int>(table.BounceCount[static_cast<size_t>(_bounceLevel)].Value);
  _hitPoint = static_cast<int>(table.BaseHitPoints[static_cast<size_t>(_healthLevel)].Value);
  // All three levels are set by now, which matters because each ChangeVisual call recolours all
  // three prices. The colours also read the wallet, so its balance should be loaded before
  // InitStats runs.
  ChangeVisual(_healthLevel, table.BaseHitPoints, *_statsVisual.Health);
  ChangeVisual(_bounceLevel, table.BounceCount, *_statsVisual.Bounce);
  ChangeVisual(_speedLevel, table.ShellSpeed, *_statsVisual.Speed);
}


// Offers the level after `levelType`: at level 1 the button reads "2" with row 2's price. A
// missing row or a price of 0 gives "MAX." instead, which the button never leaves.
void UpgradeManager::ChangeVisual(int levelType, const std::vector<Stats>& statsType, UpgradeButton& button) {
  const size_t next = static_cast<size_t>(levelType) + 1;
  if (next < statsType.size() && statsType[next].Price != 0)
    button.SetNewParams(std::to_string(next), statsType[next].Price);
  else
    button.SetNewParams(UpgradeButton::kMaxLevel, 0);
  // Every price is recoloured, not just this button's, because a purchase lowers the balance the
  // other two are judged by.
  ChangeColorPrices();
}

void UpgradeManager::ChangeColorPrices() {
  StatsSO& table = Table();
  MoneyManager& wallet = *_moneyManager;
  auto colour = [&](const std::vector<Stats>& rows, int level) {
    return wallet.IsEnoughtMoney(PriceAfter(rows, level)) ? _normalColor : _redColor;
  };
  _statsVisual.Health->SetColor(colour(table.BaseHitPoints, _healthLevel));
  _statsVisual.Bounce->SetColor(colour(table.BounceCount, _bounceLevel));
  _statsVisual.Speed->SetColor(colour(table.ShellSpeed, _speedLevel));
}

// A refusal returns false before anything is changed. `level` refers to the manager's own field,
// so a success advances it directly.
bool UpgradeManager::TryBuing(const std::vector<Stats>& rows, int& level, int StatsData::*saved,
                              UpgradeButton& button) {
  StatsSaveLoad& loader = Loader();
  const size_t next = static_cast<size_t>(level) + 1;
  // The -1 end mark is tested before the balance, since a wallet at 0 or more would pass as able
  // to afford it and Buy would then add 1.
  if (next >= rows.size() || rows[next].Price == -1) {
    Log::Write("MAX LEVEL!");
    return false;
  }
  const int price = rows[next].Price;
  MoneyManager& wallet = *_moneyManager;
  if (!wallet.IsEnoughtMoney(price)) {
    Log::Write("Not enought money!");
    return false;
  }
  level = static_cast<int>(next);
  // The raised level is saved before the debit, and Buy gets the stats file's path so that the
  // wallet reaches the disk after it. Swapping them could leave a player charged for an upgrade
  // that was never stored.
  _statsData.*saved = level;
  loader.Save();
  wallet.Buy(price, loader.Path());
  // Runs after Buy, so the prices are coloured by the reduced balance.
  ChangeVisual(level, rows, button);
  return true;
}

// The member pointers choose one upgrade's table, level, saved field, button and value, and must
// all belong to the same upgrade. The cast to V drops fractions for the int values: 3.7 would
// become 3.
template <class V>
void UpgradeManager::TryBuingNext(std::vector<Stats> StatsSO::*rows, int UpgradeManager::*level, int StatsData::*saved,
                                  Ref<UpgradeButton> StatsVisual::*button, V UpgradeManager::*value) {
  const std::vector<Stats>& table = Table().*rows;
  if (!TryBuing(table, this->*level, saved, *(_statsVisual.*button))) return;
  // Set before OnChange is raised, so that listeners read the new value.
  this->*value = static_cast<V>(table[static_cast<size_t>(this->*level)].Value);
  OnChange.Raise();
}

void UpgradeManager::TryBuingSpeed() {
  TryBuingNext(&StatsSO::ShellSpeed, &UpgradeManager::_speedLevel, &StatsData::SpeedLevel, &StatsVisual::Speed,
               &UpgradeManager::_speed);
}

void UpgradeManager::TryBuingBounce() {
  TryBuingNext(&StatsSO::BounceCount, &UpgradeManager::_bounceLevel, &StatsData::BounceLevel, &StatsVisual::Bounce,
               &UpgradeManager::_bounce);
}

void UpgradeManager::TryBuingHitPoints() {
  TryBuingNext(&StatsSO::BaseHitPoints, &UpgradeManager::_healthLevel, &StatsData::HitPointLevel,
               &StatsVisual::Health, &UpgradeManager::_hitPoint);
}

void UpgradeManager::StartGame(Vec3 /*pos*/) {
  // Only the first tap counts; without this, each later tap would start the slide again.
  _onTap.Disconnect();
  // The wallet stays as it is for the whole wave, and the shell's speed and bounces with it: the
  // cards take no press while they slide away, nor after.
  for (UpgradeButton* card : {_statsVisual.Health.Get(), _statsVisual.Bounce.Get(), _statsVisual.Speed.Get()})
    if (CustomButton* press = card ? card->Press() : nullptr) press->IgnorePress = true;
  HideStats();
}

// The running slide is killed first, or two tweens would write the same y. The new one starts from
// wherever the panel is. _moveSpeed is passed as the duration, so a larger value makes the slide
// slower.
void UpgradeManager::SlidePanel(float y) {
  _tween.Kill();
  RectTransform& panel = *_statsVisual.UpgradePanel;
  RectTransform* p = &panel;
  _tween = Tweens::Anchored(p->Object(), [p] { return p->AnchoredY(); }, [p](float v) { p->SetAnchoredY(v); }, y,
                            _moveSpeed);
}

void UpgradeManager::HideStats() { SlidePanel(kHiddenY); }

void UpgradeManager::ShowStats() { SlidePanel(0.0f); }

// Switches the panel's object off rather than moving it. ShowStats only changes y, so it does not
// bring the panel back after this.
void UpgradeManager::HidestatsImmidiately() { _statsVisual.UpgradePanel->Object()->SetActive(false); }

MoneyManager* UpgradeManager::Wallet() const { return _moneyManager.Get(); }

CAROM_DECLARE(UpgradeManager, d) {
  d.Record<StatsVisual>("StatsVisual",
                        [](TypeBuilder<StatsVisual>& v) {
                          v.Field("UpgradePanel", &StatsVisual::UpgradePanel)
                              .Field("Health", &StatsVisual::Health)
                              .Field("Bounce", &StatsVisual::Bounce)
                              .Field("Speed", &StatsVisual::Speed);
                        })
      .Field("_statsSO", &UpgradeManager::_statsSO)
      .Field("_moveSpeed", &UpgradeManager::_moveSpeed)
      .Field("_moneyManager", &UpgradeManager::_moneyManager)
      .Field("_statsVisual", &UpgradeManager::_statsVisual)
      .Field("_normalColor", &UpgradeManager::_normalColor)
      .Field("_redColor", &UpgradeManager::_redColor)
      .Field("OnChange", &UpgradeManager::OnChange)
      .Operation("InitStats", &UpgradeManager::InitStats)
      .Operation("TryBuingSpeed", &UpgradeManager::TryBuingSpeed)
      .Operation("TryBuingBounce", &UpgradeManager::TryBuingBounce)
      .Operation("TryBuingHitPoints", &UpgradeManager::TryBuingHitPoints)
      .Operation("ShowStats", &UpgradeManager::ShowStats)
      .Operation("HideStats", &UpgradeManager::HideStats);
}
