#include "shell/TriggerEnemy.h"

#include "core/registry/Declare.h"

CAROM_DECLARE(TriggerEnemy, d) { d.Field("OnTrigger", &TriggerEnemy::OnTrigger); }

// Defined here so that every user links this file and with it the declaration above.
TriggerEnemy::~TriggerEnemy() = default;
