/*
 * Makes the effect before destroying the object, whose position Barrel's effect still reads.
 */
#include "tools/Tools.h"

#include "core/scene/Runtime.h"

void Tools::UseTool() {
  MakeEffect();
  Runtime::Current().Destroy(Object());
}
