#pragma once
#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class CustomButton;
class RectTransform;

// The shop button of the menu before a wave: it sits at the screen edge with a bobbing arrow.
// Tapping it raises OnTapButton (the shop opens) and slides it out; the shop's exit slides it back
// with Show. The first play-field tap slides it away for good and switches its press off.
class ButtonShop : public Component {
  CAROM_COMPONENT(ButtonShop)
 public:
  // Scene fields.
  Signal<> OnTapButton;

  // Wired in the scene to the click action of _customButton.
  void TapButton();
  void Show();
  void HideImmidiately();

  bool IsMove() const { return _isMove; }
  CustomButton* Press() const;
  bool IsGameStart() const { return _isGameStart; }
  float StartPosX() const { return _startPosX; }

 protected:
  void HandleCreate() override;
  void HandleEnable() override;

 private:
  // Scene fields.
  Ref<CustomButton> _customButton;
  Ref<RectTransform> _background;  // the part that slides
  Ref<RectTransform> _arrow;       // bobs sideways
  float _hidePositionX = 400.0f;

  void TapScreen(Vec3 pos);
  void Hide();
  void SlideTo(float x);

  float _startPosX = 0;
  bool _isMove = false;
  bool _isGameStart = false;
  bool _enabledOnce = false;
  ScopedConnection _onTap;
};
