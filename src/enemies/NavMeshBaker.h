#pragma once
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class NavMeshAgent;
class NavMeshSurface;

// Builds the level's two walkable surfaces (small and mid units, big units) at its first frame.
// A kind whose agent type has no surface gets one made for its size (PrepareSurface).
class NavMeshBaker : public Component {
  CAROM_COMPONENT(NavMeshBaker)
 public:
  // Makes sure agents of `agent`'s type have a surface in the running scene: when none has that
  // AgentTypeID, one is added beside the scene's surface of type 0 (or its first), with that
  // surface's settings and the agent's radius and height, and built at once. Returns the surface,
  // or none when the scene has no surface to copy from.
  static NavMeshSurface* PrepareSurface(const NavMeshAgent& agent);

 protected:
  void HandleStart() override;

 private:
  // Scene fields.
  Ref<NavMeshSurface> _navMeshSurface;
  Ref<NavMeshSurface> _navMeshSurfaceBigUnits;
};
