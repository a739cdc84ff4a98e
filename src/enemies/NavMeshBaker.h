#pragma once
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class NavMeshSurface;

// Builds the level's two walkable surfaces (small and mid units, big units) at its first frame.
class NavMeshBaker : public Component {
  CAROM_COMPONENT(NavMeshBaker)
 public:
 protected:
  void HandleStart() override;

 private:
  // Scene fields.
  Ref<NavMeshSurface> _navMeshSurface;
  Ref<NavMeshSurface> _navMeshSurfaceBigUnits;
};
