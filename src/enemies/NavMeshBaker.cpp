#include "enemies/NavMeshBaker.h"

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"

void NavMeshBaker::HandleStart() {
  _navMeshSurface->Build();
  _navMeshSurfaceBigUnits->Build();
  // The field's outline box on the main surface's object, in that object's local units.
  if (auto* box = _navMeshSurface->Object()->GetComponent<BoxCollider>()) {
    box->SetCenter({0, 1.5f, -215});
    box->SetSize({220, 0, 650});
  }
}

NavMeshSurface* NavMeshBaker::PrepareSurface(const NavMeshAgent& agent) {
  NavMeshSurface* model = nullptr;
  for (NavMeshSurface* surface : Runtime::Current().FindAll<NavMeshSurface>()) {
    if (surface->AgentTypeID == agent.AgentTypeID) return surface;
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
  made->Build();
  return made;
}

CAROM_DECLARE(NavMeshBaker, d) {
  d.Required("_navMeshSurface", &NavMeshBaker::_navMeshSurface)
      .Required("_navMeshSurfaceBigUnits", &NavMeshBaker::_navMeshSurfaceBigUnits);
}
