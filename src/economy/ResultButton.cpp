/*
 * Passes a click first to the shared OnPressed signal, then to this button's own actions.
 */
#include "economy/ResultButton.h"

#include "core/registry/Declare.h"

void ResultButton::HandlePointerClick(const PointerEventData& /*event*/) {
  OnPressed.Raise();
  _actions.Raise();
}

CAROM_DECLARE(ResultButton, d) { d.Field("_actions", &ResultButton::_actions); }
