#pragma once
#include <functional>

#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class Image;
class Picture;
class Text;

// One skin card of the shop: the skin's picture, the card frame (selected or not) and a lock
// overlay naming the level at which the skin becomes available.
class CardPresenter : public Component {
  CAROM_COMPONENT(CardPresenter)
 public:
  std::function<void(int)> OnClick;
  bool IsCanClickable = false;
  int QueueNumber = 0;

  const Picture* Sprite() const;
  void SetSprite(const Picture* picture);
  void ShowLockPanel();
  void HideLockPanel();
  void SetRequariedLevel(int lvl);
  // The frame picture, then the icon grows to 1.25 times its scene scale (selected) or goes back
  // to (1, 1, 1) over 0.1 s.
  void SetSelectedState(const Picture* picture, bool isSelect);
  void DisableRayCastTarget();
  void ClickCard();

 protected:
  void HandleEnable() override;

 private:
  // Scene fields.
  Ref<Image> _manIcon;
  Ref<Image> _cell;
  Ref<Image> _lockPanel;
  Ref<Text> _lockText;

  Vec3 _selectedScale{1.25f, 1.25f, 1.25f};
  bool _enabledOnce = false;
};
