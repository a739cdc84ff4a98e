/*
 * Connects button, result count, upgrade and page signals to one-line handlers that each play one
 * scene-assigned sound. Three button types share the Click handler, so they all sound alike. The
 * button and count signals belong to their classes and cover every instance, while the upgrade and
 * page signals belong to the single objects the scene refers to.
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
  HudButton::OnPressed.Subscribe(this, &InterfaceSounds::Click);
  CustomButton::OnPressed.Subscribe(this, &InterfaceSounds::Click);
  ResultButton::OnPressed.Subscribe(this, &InterfaceSounds::Click);
  ResultTweens::OnCountStep.Subscribe(this, &InterfaceSounds::Coin);
  // With no manager or swiper set, the reference gives null and only that sound is left out.
  if (UpgradeManager* u = _upgradeManager.Get()) u->OnChange.Subscribe(this, &InterfaceSounds::Upgrade);
  if (PageSwiper* p = _pageSwiper.Get()) p->PageChanged.Subscribe(this, &InterfaceSounds::Swipe);
}

void InterfaceSounds::HandleDestroy() {
  HudButton::OnPressed.Unsubscribe(this, &InterfaceSounds::Click);
  CustomButton::OnPressed.Unsubscribe(this, &InterfaceSounds::Click);
  ResultButton::OnPressed.Unsubscribe(this, &InterfaceSounds::Click);
  ResultTweens::OnCountStep.Unsubscribe(this, &InterfaceSounds::Coin);
  // The references are looked up again here, and a null one is skipped, so teardown works with
  // either field unset.
  if (UpgradeManager* u = _upgradeManager.Get()) u->OnChange.Unsubscribe(this, &InterfaceSounds::Upgrade);
  if (PageSwiper* p = _pageSwiper.Get()) p->PageChanged.Unsubscribe(this, &InterfaceSounds::Swipe);
}

void InterfaceSounds::Click() { Audio::Play(_click); }
void InterfaceSounds::Coin() { Audio::Play(_coin); }
void InterfaceSounds::Upgrade() { Audio::Play(_upgrade); }
void InterfaceSounds::Swipe() { Audio::Play(_swipe); }
