/*
 * Saves the gravity found at creation before overwriting it, so that destruction can put it back.
 */
#include "tools/FieldGravity.h"

#include "core/physics/Physics.h"
#include "core/registry/Declare.h"

void FieldGravity::HandleCreate() {
  _before = Physics::Gravity();
  Physics::SetGravity(_gravity);
}

void FieldGravity::HandleDestroy() { Physics::SetGravity(_before); }

CAROM_DECLARE(FieldGravity, d) { d.Field("_gravity", &FieldGravity::_gravity); }
