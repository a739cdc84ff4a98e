#pragma once
#include <cstdint>

#include "core/ui/Graphic.h"

class Picture;

// A horizontal bar that shows Value (nominally 0..1; drawn clamped) of its picture from the left
// over its rectangle. Setting the value or the picture redraws it at the next frame.
class ProgressBar : public Graphic {
  CAROM_COMPONENT(ProgressBar)

 public:
  float Value() const { return _value; }
  void SetValue(float value);
  const Picture* GetPicture() const { return _picture; }
  void SetPicture(const Picture* picture);
  // Counts the changes that need a redraw.
  uint32_t Revision() const { return _revision; }

  void CollectUi(UiDrawList& list) const override;

 private:
  float _value = 1.0f;
  const Picture* _picture = nullptr;
  uint32_t _revision = 0;
};
