#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class PageSwiper;
class Sound;
class UpgradeManager;

// The menus' sounds: a click for every button, a coin tick as the result screens count up, a
// chime for a bought upgrade and a swish for a swiped shop page. They play on the interface bus,
// so the pause screen's buttons are heard while the game stands still.
class InterfaceSounds : public Component {
  CAROM_COMPONENT(InterfaceSounds)
 public:
 protected:
  void HandleCreate() override;

 private:
  // Scene fields.
  Ref<UpgradeManager> _upgradeManager;  // may be unset
  Ref<PageSwiper> _pageSwiper;          // may be unset
  const Sound* _click = nullptr;
  const Sound* _coin = nullptr;
  const Sound* _upgrade = nullptr;
  const Sound* _swipe = nullptr;

  void Click();
  void Coin();
  void Upgrade();
  void Swipe();
  std::vector<ScopedConnection> _subscriptions;
};
