#include "shell/TriggerShell.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(TriggerShell, d) { d.Field("OnTrigger", &TriggerShell::OnTrigger); }

// Defined here so that every user links this file and with it the declaration above.
TriggerShell::~TriggerShell() = default;
