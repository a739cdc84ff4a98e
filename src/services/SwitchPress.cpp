/*
 * Turns a click into OnPress and ignores the pointer's details.
 */
#include "services/SwitchPress.h"

#include "core/registry/Declare.h"

void SwitchPress::OnPointerClick(const PointerEventData& /*event*/) { OnPress.Raise(); }

CAROM_DECLARE(SwitchPress, d) { d.Field("OnPress", &SwitchPress::OnPress); }
