#include "enemies/NavMeshBaker.h"

#include "core/data/DataError.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/registry/Declare.h"

namespace {
// A level whose units have no surface to walk on cannot be played: broken level data.
void BuildOrStop(NavMeshSurface& surface) {
  if (surface.Build()) return;
  throw DataError("object \"" + surface.Object()->Path() + "\"", 0,
                  "the level's navigation surface could not be built: " + surface.BuildError());
}
}  // namespace

void NavMeshBaker::HandleStart() {
  BuildOrStop(*_navMeshSurface);
  BuildOrStop(*_navMeshSurfaceBigUnits);
  // The field's outline box on the main surface's object, in that object's local units.
  if (auto* box = _navMeshSurface->Object()->GetComponent<BoxCollider>()) {
    box->SetCenter({0, 1.5f, -215});
    box->SetSize({220, 0, 650});
  }
}

CAROM_DECLARE(NavMeshBaker, d) {
  d.Required("_navMeshSurface", &NavMeshBaker::_navMeshSurface)
      .Required("_navMeshSurfaceBigUnits", &NavMeshBaker::_navMeshSurfaceBigUnits);
}
