/*
 * Links the shared skin catalogue, the cards and the swiper. Initing stores the level and connects
 * the signals; HandleStart then pairs card i with row i, works out which rows are open and tells
 * the swiper how many pages it may reach. A tap on the shop button slides the panel in and turns
 * to the current skin's page, and when the swiper arrives OnPageChanged selects that page's skin
 * if its row is unlocked. Closing slides the panel out to kHiddenX, and the shop can open again
 * once that slide ends.
 */
#include "shop/ShopManager.h"

#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"
#include "core/tween/Tweens.h"
#include "core/ui/Image.h"
#include "core/ui/RectTransform.h"
#include "launcher/SkinSelector.h"
#include "shop/ButtonShop.h"
#include "shop/CardPresenter.h"
#include "shop/PageSwiper.h"
#include "shop/SkinsSO.h"

SkinsSO& ShopManager::Catalogue() const {
  if (!_skinsSO) throw MissingReferenceError("ShopManager: the table _skinsSO is not set");
  return *_skinsSO;
}

// Looks the panel up on first use and keeps it in _rectTransform, so later calls return the cached
// ref.
RectTransform& ShopManager::Panel() {
  if (RectTransform* r = _rectTransform.Get()) return *r;
  if (RectTransform* own = Object()->GetComponent<RectTransform>()) return *(_rectTransform = own);
  throw MissingReferenceError("ShopManager: its object \"" + Object()->Path() + "\" has no RectTransform");
}

void ShopManager::Initing(int level) {
  _onTapButton = _buttonShop->OnTapButton.Subscribe(this, &ShopManager::ShowShop);
  _currentLevel = level;
  if (level == 1) {
    _buttonShop->HideImmidiately();
    return;
  }
  // The result is not needed here: the call fills the cache and makes a missing RectTransform fail
  // during setup instead of at the first tap.
  Panel();
  _onPageChanged = _pageSwiper->PageChanged.Subscribe(this, &ShopManager::OnPageChanged);
}


void ShopManager::HandleStart() {
  // Card i shows catalogue row i: a scene with a card too few or too many would show the wrong
  // skin on a page or index past the rows.
  const size_t rows = Catalogue().Skins.size();
  if (_Skins.size() != rows)
    throw std::invalid_argument("ShopManager: _Skins has " + std::to_string(_Skins.size()) +
                                " cards but the catalogue \"" + Catalogue().AssetName() + "\" has " +
                                std::to_string(rows) + " skins");
  // The order matters: the next step reads the QueueNumber set here, and UpdateSkinsCondition only
  // lifts locks which that step left. Initing must have run by now, for with _currentLevel still 0
  // a row asking for level 1 would show its lock panel.
  NumbericAllCard();
  ChangeCardConditionOnStart();
  UpdateSkinsCondition();
  UpdateCardVisual();
}

void ShopManager::NumbericAllCard() {
  for (size_t i = 0; i < _Skins.size(); ++i) _Skins[i]->QueueNumber = static_cast<int>(i);
}

// Unlocks the rows up to the current skin and locks the rest: with CurrentSkinNumber 2, rows 0 to
// 2 are open and row 3 onward waits for the level check.
void ShopManager::ChangeCardConditionOnStart() {
  SkinsSO& skins = Catalogue();
  for (size_t i = 0; i < skins.Skins.size(); ++i)
    skins.Skins[i].Condition =
        skins.CurrentSkinNumber >= _Skins[i]->QueueNumber ? ECardCondition::Unlock : ECardCondition::Lock;
}

void ShopManager::UpdateSkinsCondition() {
  for (Skin& skin : Catalogue().Skins)
    if (skin.Condition == ECardCondition::Lock && _currentLevel >= skin.RequariedLevel)
      skin.Condition = ECardCondition::Unlock;
}

// The lock panel follows the level, not Condition. At level 5, rows asking for levels 1, 4 and 8
// give two open cards, so TotalAvaliablePages becomes 2. The swiper counts pages from 1, so this
// total fits only while the open rows come first.
void ShopManager::UpdateCardVisual() {
  SkinsSO& skins = Catalogue();
  for (size_t i = 0; i < skins.Skins.size(); ++i) {
    const Skin& row = skins.Skins[i];
    CardPresenter& card = *_Skins[i];
    if (_currentLevel < row.RequariedLevel) {
      card.ShowLockPanel();
      card.SetRequariedLevel(row.RequariedLevel);
    } else {
      card.HideLockPanel();
      card.IsCanClickable = true;
      ++_openedPages;
    }
    card.SetSprite(row.Sprite);
  }
  _pageSwiper->TotalAvaliablePages = _openedPages;
  _openedPages = 0;
}

void ShopManager::ShowShop() {
  // The flag stays set until the closing slide has ended, so a tap during those 0.3 seconds does
  // nothing.
  if (_isShopShowed) return;
  if (SceneObject* hint = _tutorial.Get()) hint->SetActive(false);
  _isShopShowed = true;
  RectTransform* panel = &Panel();
  Tweens::Anchored(panel->Object(), [panel] { return panel->AnchoredX(); }, [panel](float x) { panel->SetAnchoredX(x); },
                   0.0f, 0.5f)
      .SetEase(Ease::OutFlash);
  // Skin numbers start at 0 and pages at 1: skin 2 is on page 3.
  _pageSwiper->ChangeCurrentPage(Catalogue().CurrentSkinNumber + 1, true);
}

void ShopManager::OnPageChanged() {
  SkinsSO& skins = Catalogue();
  const int index = _pageSwiper->CurrentPage() - 1;
  if (index < 0 || index >= static_cast<int>(skins.Skins.size()) || index >= static_cast<int>(_Skins.size())) return;
  const Skin& row = skins.Skins[static_cast<size_t>(index)];
  CardPresenter* card = &*_Skins[static_cast<size_t>(index)];
  const bool unlocked = row.Condition == ECardCondition::Unlock;
  // A locked page becomes the current card but takes no highlight away: the last unlocked card
  // keeps its selected look, and the skin in use does not change.
  if (CardPresenter* current = _currentCard.Get(); unlocked && current && current != card)
    current->SetSelectedState(_unselectCard, false);
  _currentCard = card;
  if (!unlocked) return;
  if (CardPresenter* previous = _unlockedCard.Get(); previous && previous != card)
    previous->SetSelectedState(_unselectCard, false);
  _unlockedCard = card;
  card->SetSelectedState(_selectCard, true);
  skins.CurrentSkinNumber = card->QueueNumber;
  _skinSelector->SetSkin(card->Sprite(), skins.CurrentSkinNumber);
}

void ShopManager::HideShop() {
  if (SceneObject* hint = _tutorial.Get()) hint->SetActive(true);
  // This raises no PageChanged, so gliding back to page 1 does not select the first skin.
  _pageSwiper->ResetPageSwiper();
  RectTransform* panel = &Panel();
  _exitTweener = Tweens::Anchored(panel->Object(), [panel] { return panel->AnchoredX(); },
                                  [panel](float x) { panel->SetAnchoredX(x); }, kHiddenX, 0.3f)
                     .SetEase(Ease::Linear)
                     .OnComplete([this] { _isShopShowed = false; });
}

void ShopManager::TapExitButton() {
  HideShop();
  // Clears the flag as well as showing the button, so the shop can reopen whether this callback
  // replaces the one set in HideShop or joins it.
  _exitTweener.OnComplete([this] {
    _isShopShowed = false;
    _buttonShop->Show();
  });
}

void ShopManager::StartGame() {
  // Calls HideShop rather than TapExitButton, whose callback would bring the shop button back
  // during the wave.
  if (_currentLevel > 1) HideShop();
  _shopImage->RaycastTarget = false;
  _pageSwiper->DisableRayCastTarrget();
  for (Ref<CardPresenter>& card : _Skins) card->DisableRayCastTarget();
}

SkinsSO* ShopManager::Skins() const { return _skinsSO.get(); }
ButtonShop* ShopManager::Opener() const { return _buttonShop.Get(); }
PageSwiper* ShopManager::Pages() const { return _pageSwiper.Get(); }

CAROM_DECLARE(ShopManager, d) {
  d.Field("_Skins", &ShopManager::_Skins)
      .Field("_pageSwiper", &ShopManager::_pageSwiper)
      .Field("_buttonShop", &ShopManager::_buttonShop)
      .Required("_skinSelector", &ShopManager::_skinSelector)
      .Field("_tutorial", &ShopManager::_tutorial)
      .Required("_shopImage", &ShopManager::_shopImage)
      .Field("_selectCard", &ShopManager::_selectCard)
      .Field("_unselectCard", &ShopManager::_unselectCard)
      .Field("_skinsSO", &ShopManager::_skinsSO)
      .Operation("Initing", &ShopManager::Initing)
      .Operation("StartGame", &ShopManager::StartGame)
      .Operation("TapExitButton", &ShopManager::TapExitButton);
}
