/*
 * Builds a surface through the navigation world of its object's host and answers questions about
 * it from its record; without a record the bounds are empty and the polygon count is 0.
 */
#include "core/navigation/NavMeshSurface.h"

#include "core/scene/Runtime.h"
#include "engine/navigation/NavigationWorld.h"

NavMeshSurface::~NavMeshSurface() {
  // Goes through the record's owner, so removal needs no scene object.
  if (SurfaceRecord* s = Record()) s->owner->RemoveSurface(*this);
}

bool NavMeshSurface::Build() {
  _buildError.clear();
  if (!Object()) {
    _buildError = "the surface is on no scene object";
    return false;
  }
  return NavigationWorld::Of(Object()->Host()).Build(*this, _buildError);
}

bool NavMeshSurface::HasData() const { return Record() != nullptr; }

Bounds NavMeshSurface::BuiltBounds() const { return Record() ? Record()->data->BuiltBounds() : Bounds{}; }

int NavMeshSurface::PolygonCount() const { return Record() ? Record()->data->PolygonCount() : 0; }

void NavMeshSurface::HandleDisable() {
  if (SurfaceRecord* s = Record()) s->owner->RemoveSurface(*this);
}
