/*
 * Finds the id a reference follows; null and unattached components give the none id.
 */
#include "core/scene/Component.h"
#include "core/scene/SceneObject.h"

ObjectId HolderIdOf(const Component* component) {
  return component && component->Object() ? component->Object()->Id() : ObjectId{};
}
ObjectId HolderIdOf(const SceneObject* object) { return object ? object->Id() : ObjectId{}; }
