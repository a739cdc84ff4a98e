#pragma once
#include <vector>

#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/tween/Tween.h"
#include "shop/CardPresenter.h"

class ButtonShop;
class Image;
class PageSwiper;
class Picture;
class RectTransform;
class SkinSelector;
class SkinsSO;

// The skin shop of the menu before a wave: one card and one swiper page per catalogue row. It
// slides in when the shop button is tapped; cards of skins not yet available show their lock
// panel, and the swiper reaches only the available ones. Turning to a page selects its skin at
// once: the card is highlighted and the gun selector saves the skin and switches the gun. There
// is no shop on level 1. From the first tap of the wave on, it is closed and takes no touch.
class ShopManager : public Component {
  CAROM_COMPONENT(ShopManager)
 public:
  static constexpr float kHiddenX = 2000.0f;

  // Called once by the level flow controller in its creation step, after the upgrades.
  void Initing(int level);
  // The first tap of the wave.
  void StartGame();
  // Wired in the scene to the shop's exit button: closes the shop, then the shop button returns.
  void TapExitButton();

  bool IsShopShowed() const { return _isShopShowed; }
  CardPresenter* CurrentCard() const { return _currentCard.Get(); }
  CardPresenter* UnlockedCard() const { return _unlockedCard.Get(); }
  // The catalogue (null while unset), the shop's opening button and its pages.
  SkinsSO* Skins() const;
  ButtonShop* Opener() const;
  PageSwiper* Pages() const;

 protected:
  void HandleStart() override;

 private:
  // Scene fields.
  std::vector<Ref<CardPresenter>> _Skins;
  Ref<PageSwiper> _pageSwiper;
  Ref<ButtonShop> _buttonShop;
  Ref<SkinSelector> _skinSelector;
  Ref<SceneObject> _tutorial;  // optional: a hint hidden while the shop is open
  Ref<Image> _shopImage;
  const Picture* _selectCard = nullptr;
  const Picture* _unselectCard = nullptr;
  TableRef<SkinsSO> _skinsSO;

  void ShowShop();
  void OnPageChanged();
  void NumbericAllCard();
  void ChangeCardConditionOnStart();
  void UpdateSkinsCondition();
  void UpdateCardVisual();
  void HideShop();
  SkinsSO& Catalogue() const;
  RectTransform& Panel();

  Ref<CardPresenter> _currentCard;
  Ref<CardPresenter> _unlockedCard;
  Ref<RectTransform> _rectTransform;
  int _currentLevel = 0;
  bool _isShopShowed = false;
  int _openedPages = 0;
  Tween _exitTweener;
  ScopedConnection _onTapButton, _onPageChanged;
};
