/*
 * Ties interface events to one-shot sounds, with one small handler for each sound and no state
 * beyond the subscriptions. The button and count signals are static, so one subscription covers
 * every instance in the scene, and the three kinds of button share one handler.
 */
#include "audio/InterfaceSounds.h"

#include "core/audio/Audio.h"
#include "core/registry/Declare.h"
#include "economy/ResultButton.h"
#include "economy/ResultTweens.h"
#include "economy/UpgradeManager.h"
#include "hud/HudButton.h"
#include "shop/CustomButton.h"
#include "shop/PageSwiper.h"

CAROM_DECLARE(InterfaceSounds, d) {
  d.Field("_upgradeManager", &InterfaceSounds::_upgradeManager)
      .Field("_pageSwiper", &InterfaceSounds::_pageSwiper)
      .Field("_click", &InterfaceSounds::_click)
      .Field("_coin", &InterfaceSounds::_coin)
      .Field("_upgrade", &InterfaceSounds::_upgrade)
      .Field("_swipe", &InterfaceSounds::_swipe);
}

void InterfaceSounds::HandleCreate() {
  _subscriptions.emplace_back(HudButton::OnPressed.Subscribe(this, &InterfaceSounds::Click));
  _subscriptions.emplace_back(CustomButton::OnPressed.Subscribe(this, &InterfaceSounds::Click));
  _subscriptions.emplace_back(ResultButton::OnPressed.Subscribe(this, &InterfaceSounds::Click));
  _subscriptions.emplace_back(ResultTweens::OnCountStep.Subscribe(this, &InterfaceSounds::Coin));
  // This signal and the page swiper's belong to an instance, so they are reached through scene
  // references; with a reference unset, that sound is simply never triggered and the others still
  // work.
  if (UpgradeManager* u = _upgradeManager.Get())
    _subscriptions.emplace_back(u->OnChange.Subscribe(this, &InterfaceSounds::Upgrade));
  if (PageSwiper* p = _pageSwiper.Get())
    _subscriptions.emplace_back(p->PageChanged.Subscribe(this, &InterfaceSounds::Swipe));
}

void InterfaceSounds::Click() { Audio::Play(_click); }
void InterfaceSounds::Coin() { Audio::Play(_coin); }
void InterfaceSounds::Upgrade() { Audio::Play(_upgrade); }
void InterfaceSounds::Swipe() { Audio::Play(_swipe); }
