/*
 * Gives an owner's id, or the none id for null or unattached components.
 */
#include "core/scene/Component.h"
#include "core/scene/SceneObject.h"

ObjectId OwnerIdOf(const Component* component) {
  return component && component->Object() ? component->Object()->Id() : ObjectId{};
}
ObjectId OwnerIdOf(const SceneObject* object) { return object ? object->Id() : ObjectId{}; }
