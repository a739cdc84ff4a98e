#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"
#include "core/ui/PointerEvents.h"

// A plain press for a switch on a raycast-target image: a click raises OnPress, whose listeners
// the scene sets (the vibration switch's ChageVibroState).
class SwitchPress : public Component, public PointerClickHandler {
  CAROM_COMPONENT(SwitchPress)
 public:
  Signal<> OnPress;

  void OnPointerClick(const PointerEventData& event) override;
};
