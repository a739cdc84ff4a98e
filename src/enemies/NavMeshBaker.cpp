/*
 * Building goes through one helper that turns a failed build into a DataError carrying the
 * object's path and the build error, so a level stops instead of running without ground to walk
 * on. The first frame builds the two scene surfaces; PrepareSurface is static, searches the
 * running scene and needs no baker instance.
 */
#include "enemies/NavMeshBaker.h"

#include "core/navigation/NavMeshAgent.h"
#include "core/data/DataError.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"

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

NavMeshSurface* NavMeshBaker::PrepareSurface(const NavMeshAgent& agent) {
  NavMeshSurface* model = nullptr;
  for (NavMeshSurface* surface : Runtime::Current().FindAll<NavMeshSurface>()) {
    // A match is returned as it stands, so two kinds sharing an AgentTypeID walk on the surface
    // made for the first one's radius and height.
    if (surface->AgentTypeID == agent.AgentTypeID) return surface;
    // The first surface found serves until one of type 0 turns up, which then stays: types 3, 0, 0
    // pick the second.
    if (!model || (surface->AgentTypeID == 0 && model->AgentTypeID != 0)) model = surface;
  }
  if (!model) return nullptr;
  NavMeshSurface* made = model->Object()->AddComponent<NavMeshSurface>();
  made->AgentTypeID = agent.AgentTypeID;
  made->AgentRadius = agent.Radius;
  made->AgentHeight = agent.Height;
  made->MaxSlope = model->MaxSlope;
  made->StepHeight = model->StepHeight;
  made->CellSize = model->CellSize;
  made->CellHeight = model->CellHeight;
  made->LayerMask = model->LayerMask;
  made->CollectChildrenOnly = model->CollectChildrenOnly;
  made->MaxAgents = model->MaxAgents;
  BuildOrStop(*made);
  return made;
}

CAROM_DECLARE(NavMeshBaker, d) {
  d.Required("_navMeshSurface", &NavMeshBaker::_navMeshSurface)
      .Required("_navMeshSurfaceBigUnits", &NavMeshBaker::_navMeshSurfaceBigUnits);
}
