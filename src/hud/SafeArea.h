#pragma once
#include "core/scene/Component.h"

// Fits its object's UI rectangle to the screen's safe area when created, so that what the
// rectangle holds stays clear of cut-outs. Offsets stay as they are; later changes of the safe
// area are not followed.
class SafeArea : public Component {
  CAROM_COMPONENT(SafeArea)
 public:
  void UpdateSafeArea();

 protected:
  void HandleCreate() override { UpdateSafeArea(); }
};
