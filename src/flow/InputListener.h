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
class InputListener;

namespace input_detail {
// The pointer handlers live in a base of their own: the class-wide signal OnDrag takes that name
// in InputListener itself.
class PlayFieldRelay : public PointerDownHandler, public PointerUpHandler, public DragHandler {
 public:
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
};
}  // namespace input_detail

class InputListener : public Component, public input_detail::PlayFieldRelay {
  CAROM_COMPONENT(InputListener)

 public:
  static inline Signal<Vec3> OnTap;   // a pointer went down on the listener
  static inline Signal<Vec3> OnDrag;  // that pointer moved while pressed, past the drag threshold
  static inline Signal<Vec3> OnUp;    // that pointer was released, wherever it is now
};
