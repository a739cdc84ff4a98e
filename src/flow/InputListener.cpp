#include "flow/InputListener.h"

#include "core/registry/Declare.h"

namespace {
Vec3 ScreenPoint(const PointerEventData& event) { return {event.Position.x, event.Position.y, 0.0f}; }
}  // namespace

namespace input_detail {
void PlayFieldRelay::OnPointerDown(const PointerEventData& event) { InputListener::OnTap.Raise(ScreenPoint(event)); }
void PlayFieldRelay::OnPointerUp(const PointerEventData& event) { InputListener::OnUp.Raise(ScreenPoint(event)); }
void PlayFieldRelay::OnDrag(const PointerEventData& event) { InputListener::OnDrag.Raise(ScreenPoint(event)); }
}  // namespace input_detail

// No instance fields: a scene only places it.
CAROM_DECLARE(InputListener, ) {}
