#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/ui/PointerEvents.h"

class Image;
class Picture;
class RectTransform;

// The game's pressable button: while held it sinks _pressingDepth screen pixels along its own
// down axis and may show _clickedSprite; a click (press and release on it) raises _actions.
// Switched off, it receives no pointer events at all, which is how other components make it
// inert; IgnorePress makes it ignore press, release and click while it stays on.
class CustomButton : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
  CAROM_COMPONENT(CustomButton)
 public:
  // Raised at every click on any such button, before its actions (the click sound listens).
  static inline Signal<> OnPressed;

  bool IgnorePress = false;

  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;
  void HandlePointerClick(const PointerEventData& event) override;

  bool IsHeld() const { return _held; }

 protected:
  void HandleEnable() override;
  void HandleDisable() override;

 private:
  // Scene fields.
  const Picture* _clickedSprite = nullptr;
  float _pressingDepth = 6.0f;
  Signal<> _actions;
  Signal<> _pointerDown;

  void TakeOwnParts();
  void Sink(float depth);

  Ref<Image> _buttonImage;
  const Picture* _defaultSprite = nullptr;
  Ref<RectTransform> _selfRTransform;
  bool _partsTaken = false;
  // A release undoes only a press this button took: a press made while IgnorePress was on, or
  // before the button was switched back on, must not raise it on release.
  bool _held = false;
};
