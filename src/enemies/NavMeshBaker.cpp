#include "enemies/NavMeshBaker.h"

#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/registry/Declare.h"

void NavMeshBaker::HandleStart() {
  _navMeshSurface->Build();
  _navMeshSurfaceBigUnits->Build();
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
