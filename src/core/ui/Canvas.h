#pragma once
#include <vector>

#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/ui/Rect.h"
#include "core/scene/Component.h"

class SceneObject;
class UiDrawList;

// The root of a UI: every object under the canvas's object with a RectTransform is laid out in
// the canvas's rectangle, drawn over the 3D world in hierarchy order (later siblings on top)
// and hit by pointers in the reverse order.
//
// Scaling: the canvas spans the whole screen, and one canvas unit is ScaleFactor() pixels, with
// ScaleFactor = min(width / 1080, height / 1920): the 1080 x 1920 reference always fits, a
// taller screen adds canvas height and a wider one adds width; anchors place elements in the
// added room. The canvas object's local position is the screen centre in pixels and its local
// scale the scale factor (written at every layout).
class Canvas : public Component {
  CAROM_COMPONENT(Canvas)

 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  // Canvases with a higher order are drawn above and hit first; equal orders go by creation.
  int SortOrder = 0;
  // Lays the canvas's top rectangles out in the screen's safe area instead of the whole screen,
  // so a HUD anchored to the edges stays clear of a notch or a home indicator.
  bool FitSafeArea = false;

  static float ScaleFactor();
  // The canvas's size in canvas units.
  static Vec2 Size();
  // Active, enabled canvases of the current runtime, bottom first.
  static std::vector<Canvas*> Ordered();
  static void Ordered(std::vector<Canvas*>& out);
  // The topmost canvas, or none.
  static Canvas* Main();

  // The rectangle the canvas's direct children are laid out in, in canvas units around the
  // screen centre: the whole canvas, or its safe part.
  Rect ChildRect() const;
  // Places the canvas object and every rectangle below it (horizontal layouts first).
  void Layout();
  // Places the canvas object only (screen centre, scale factor).
  void Place();
  // The topmost active, enabled raycast target (a Graphic with RaycastTarget) under a screen
  // pixel position, searched over every canvas; none when nothing takes it or the position lies
  // outside the screen.
  static SceneObject* RaycastAll(Vec3 screen);
  SceneObject* Raycast(Vec3 screen);
  // Hands every active, enabled Graphic below the canvas to the list, in drawing order.
  void CollectUi(UiDrawList& list);

 protected:
  void HandleEnable() override { Place(); }
};
