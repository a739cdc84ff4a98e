#pragma once
#include <optional>
#include <vector>

#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/math/Colour.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"
#include "economy/StatsSO.h"
#include "save/SaveLoaders.h"

class MoneyManager;
class RectTransform;
class UpgradeButton;

// The scene's references to the upgrade panel and its three buttons.
struct StatsVisual {
  Ref<RectTransform> UpgradePanel;
  Ref<UpgradeButton> Health;
  Ref<UpgradeButton> Bounce;
  Ref<UpgradeButton> Speed;
};

// The three permanent upgrades (shell speed, bounces, base hit points). Each level indexes its
// table in StatsSO; the levels persist in "Stats.json", the values are read from the tables at
// every scene start. Purchases are paid from the wallet and raise OnChange, on which the level flow
// controller re-applies the values. The panel shows in the menu before the first tap (not at all
// on level 1) and slides away on it.
class UpgradeManager : public Component {
  CAROM_COMPONENT(UpgradeManager)
 public:
  Signal<> OnChange;

  static constexpr float kHiddenY = -1150.0f;

  // Called once by the level flow controller in its creation step, after the wallet's Initing.
  // A saved level outside its table (the tables were shortened, or the file was edited) is
  // logged and clamped into it.
  void InitStats(int level);
  // Wired in the scene to the upgrade buttons' click actions.
  void TryBuingSpeed();
  void TryBuingBounce();
  void TryBuingHitPoints();
  void ShowStats();
  void HideStats();

  float Speed() const { return _speed; }
  int Bounce() const { return _bounce; }
  int HitPoint() const { return _hitPoint; }
  int SpeedLevel() const { return _speedLevel; }
  int BounceLevel() const { return _bounceLevel; }
  int HealthLevel() const { return _healthLevel; }
  MoneyManager* Wallet() const;
  const StatsSO* Tables() const { return _statsSO.get(); }
  const StatsVisual& Visual() const { return _statsVisual; }

 protected:

 private:
  // Scene fields.
  TableRef<StatsSO> _statsSO;
  float _moveSpeed = 0;
  Ref<MoneyManager> _moneyManager;
  StatsVisual _statsVisual;
  Colour _normalColor = Colour::White();
  Colour _redColor{1.0f, 0.3f, 0.3f, 1.0f};

  // The loader points into this component's own record, so a copy starts without one.
  struct LoaderSlot {
    std::optional<StatsSaveLoad> loader;
    LoaderSlot() = default;
    LoaderSlot(const LoaderSlot&) {}
    LoaderSlot& operator=(const LoaderSlot&) = delete;
  };

  StatsSO& Table() const;
  StatsSaveLoad& Loader();
  void ChangeVisual(int levelType, const std::vector<Stats>& statsType, UpgradeButton& button);
  void ChangeColorPrices();
  void StartGame(Vec3 pos);
  void HidestatsImmidiately();
  void SlidePanel(float y);
  // Buys the next row of one table: false (and a log line) when there is none or it is too dear.
  // Buys the next row: the new level is saved before the wallet is debited, so a save that fails
  // in between never takes the money without the upgrade.
  bool TryBuing(const std::vector<Stats>& rows, int& level, int StatsData::*saved, UpgradeButton& button);
  // The one body behind TryBuingSpeed, TryBuingBounce and TryBuingHitPoints: buys the next row of
  // one table, then takes its value and tells the listeners.
  template <class V>
  void TryBuingNext(std::vector<Stats> StatsSO::*rows, int UpgradeManager::*level, int StatsData::*saved,
                    Ref<UpgradeButton> StatsVisual::*button, V UpgradeManager::*value);

  float _speed = 0;
  int _bounce = 0;
  int _hitPoint = 0;
  int _speedLevel = 0;
  int _bounceLevel = 0;
  int _healthLevel = 0;
  StatsData _statsData;
  LoaderSlot _statsSaveLoad;
  Tween _tween;
  ScopedConnection _onTap;  // the first tap starts the wave
};
