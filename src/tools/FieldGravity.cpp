#include "tools/FieldGravity.h"

#include "core/physics/Physics.h"
#include "core/registry/Declare.h"

void FieldGravity::OnCreate() {
  _before = Physics::Gravity();
  Physics::SetGravity(_gravity);
}

void FieldGravity::OnDestroy() { Physics::SetGravity(_before); }

CAROM_DECLARE(FieldGravity, d) { d.Field("_gravity", &FieldGravity::_gravity); }
