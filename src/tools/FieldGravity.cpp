#include "tools/FieldGravity.h"

#include "core/physics/Physics.h"
#include "core/registry/Declare.h"

void FieldGravity::OnCreate() { Physics::SetGravity(_gravity); }

CAROM_DECLARE(FieldGravity, d) { d.Field("_gravity", &FieldGravity::_gravity); }
