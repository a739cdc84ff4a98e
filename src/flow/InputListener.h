#pragma once
#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/ui/PointerEvents.h"

// The play field's pointer relay. Put it on a UI element that covers the play field behind the
// game's buttons and panels (a RectTransform and a raycast-target Graphic on the same object or a
// child), so it only hears the presses that nothing above it takes. Every pointer is relayed
// alike; positions are screen pixels (x right, y up from the bottom-left), z = 0.
//
// The signals are class-wide: they outlive scenes and keep their subscribers until those
// unsubscribe themselves.
class InputListener : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
  CAROM_COMPONENT(InputListener)

 public:
  static inline Signal<Vec3> OnTap;   // a pointer went down on the listener
  static inline Signal<Vec3> OnDrag;  // that pointer moved while pressed, past the drag threshold
  static inline Signal<Vec3> OnUp;    // that pointer was released, wherever it is now

  void HandlePointerDown(const PointerEventData& event) override;
  void HandlePointerUp(const PointerEventData& event) override;
  void HandleDrag(const PointerEventData& event) override;
};
