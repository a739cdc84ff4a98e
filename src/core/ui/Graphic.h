#pragma once
#include "core/math/Colour.h"
#include "core/scene/Component.h"

class RectTransform;
class UiDrawList;

// Base of every visible UI element: it draws into its object's RectTransform (an object without
// one draws nothing and takes no hits). RaycastTarget makes it take pointer hits, which then go
// to the nearest pointer handler up its hierarchy.
class Graphic : public Component {
 public:
  Colour Color = Colour::White();
  bool RaycastTarget = true;

  void SetAlpha(float a) { Color.a = a; }
  RectTransform* Rectangle() const;
  virtual void CollectUi(UiDrawList& list) const = 0;
};
