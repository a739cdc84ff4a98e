#pragma once
#include "core/scene/Component.h"
#include "core/ui/Rect.h"

// Fits its object's UI rectangle to the screen's safe area when created, and again at the frame
// after the safe area or the screen changes (a phone turned, a window resized), so that what the
// rectangle holds stays clear of cut-outs. Offsets stay as they are.
class SafeArea : public Component {
  CAROM_COMPONENT(SafeArea)
 public:
  void UpdateSafeArea();

 protected:
  void HandleCreate() override { UpdateSafeArea(); }
  void HandleUpdate() override;

 private:
  Rect _fitted;
  int _width = 0, _height = 0;
};
