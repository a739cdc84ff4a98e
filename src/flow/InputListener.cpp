/*
 * Turns each pointer event into a raise of the matching class-wide signal, passing on nothing but
 * the screen position, so a subscriber can't tell one pointer from another.
 */
#include "flow/InputListener.h"

#include "core/registry/Declare.h"

namespace {
Vec3 ScreenPoint(const PointerEventData& event) { return {event.Position.x, event.Position.y, 0.0f}; }
}  // namespace

void InputListener::HandlePointerDown(const PointerEventData& event) { OnTap.Raise(ScreenPoint(event)); }
void InputListener::HandlePointerUp(const PointerEventData& event) { OnUp.Raise(ScreenPoint(event)); }
void InputListener::HandleDrag(const PointerEventData& event) { OnDrag.Raise(ScreenPoint(event)); }

// No instance fields: a scene only places it.
CAROM_DECLARE(InputListener, ) {}
