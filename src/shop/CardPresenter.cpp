/*
 * Applies the state its owner sets to one card's images and text, and reports a permitted click by
 * passing QueueNumber to OnClick.
 */
#include "shop/CardPresenter.h"

#include <string>

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/Image.h"
#include "core/ui/Text.h"

void CardPresenter::HandleEnable() {
  // The scale is taken once, before a selection can have enlarged the icon. Taken again on a
  // selected card it would compound: 1 becomes 1.25, then 1.5625.
  if (_enabledOnce) return;
  _enabledOnce = true;
  _selectedScale = _manIcon->Object()->LocalScale() * 1.25f;
}

const Picture* CardPresenter::Sprite() const { return _manIcon->GetSprite(); }

void CardPresenter::SetSprite(const Picture* picture) { _manIcon->SetSprite(picture); }

void CardPresenter::ShowLockPanel() { _lockPanel->Object()->SetActive(true); }

void CardPresenter::HideLockPanel() { _lockPanel->Object()->SetActive(false); }

void CardPresenter::SetRequariedLevel(int lvl) { _lockText->SetText("UNLOCK ON\nWAVE " + std::to_string(lvl)); }

void CardPresenter::SetSelectedState(const Picture* picture, bool isSelect) {
  _cell->SetSprite(picture);
  SceneObject* icon = _manIcon->Object();
  Tweens::Scale(icon, isSelect ? _selectedScale : Vec3::One(), 0.1f);
}

void CardPresenter::DisableRayCastTarget() {
  _manIcon->RaycastTarget = false;
  _cell->RaycastTarget = false;
}

void CardPresenter::ClickCard() {
  // IsCanClickable starts false, so clicks are dropped until the owner turns it on. The OnClick
  // test matters too, as calling an empty std::function throws.
  if (IsCanClickable && OnClick) OnClick(QueueNumber);
}

CAROM_DECLARE(CardPresenter, d) {
  d.Required("_manIcon", &CardPresenter::_manIcon)
      .Required("_cell", &CardPresenter::_cell)
      .Required("_lockPanel", &CardPresenter::_lockPanel)
      .Required("_lockText", &CardPresenter::_lockText)
      .Operation("ClickCard", &CardPresenter::ClickCard);
}
