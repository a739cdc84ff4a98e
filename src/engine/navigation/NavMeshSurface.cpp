/*
 * Forwards a surface component's calls to the navigation world and answers its questions from the
 * record that the world sets on it; without a record the surface counts as unbuilt and reports
 * empty results.
 */
#include "core/navigation/NavMeshSurface.h"

#include "core/scene/Runtime.h"
#include "engine/navigation/NavigationWorld.h"

NavMeshSurface::~NavMeshSurface() {
  if (SurfaceRecord* s = Record()) s->owner->RemoveSurface(*this);
}

bool NavMeshSurface::Build() {
  if (!Object()) return false;
  return NavigationWorld::Of(Object()->Host()).Build(*this);
}

bool NavMeshSurface::HasData() const { return Record() != nullptr; }

Bounds NavMeshSurface::BuiltBounds() const { return Record() ? Record()->data->BuiltBounds() : Bounds{}; }

int NavMeshSurface::PolygonCount() const { return Record() ? Record()->data->PolygonCount() : 0; }

void NavMeshSurface::HandleDisable() {
  if (SurfaceRecord* s = Record()) s->owner->RemoveSurface(*this);
}
