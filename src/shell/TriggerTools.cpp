#include "shell/TriggerTools.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(TriggerTools, d) { d.Field("OnTrigger", &TriggerTools::OnTrigger); }

// Defined here so that every user links this file and with it the declaration above.
TriggerTools::~TriggerTools() = default;
