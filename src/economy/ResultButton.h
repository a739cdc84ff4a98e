#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/ui/PointerEvents.h"

// A result screen's button: a click on its raycast-target image raises _actions, whose listeners
// the scene sets (the win screen's claim, the lose screen's retry).
class ResultButton : public Component, public PointerClickHandler {
  CAROM_COMPONENT(ResultButton)
 public:
  // Raised at every click on any result button, before its actions (the click sound listens).
  static inline Signal<> OnPressed;

  void HandlePointerClick(const PointerEventData& event) override;

 private:
  // Scene field.
  Signal<> _actions;
};
