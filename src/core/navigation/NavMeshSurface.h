#pragma once
#include <string>

#include "core/physics/Bounds.h"
#include "core/physics/EngineSlot.h"
#include "core/scene/Component.h"

class SurfaceRecord;

// A walkable surface for one agent type, built at run time by Build() from the level's colliders:
// the upward faces of colliders marked NavRole::Walkable (the floor) are walked on, every other
// active, solid, static collider (NavRole::Obstacle, not a trigger, no rigid body) is carved out,
// and every walkable cell closer than AgentRadius to an obstacle or an edge is dropped, so agents
// of this type keep their clearance. Agents whose AgentTypeID matches use it. The surface's data
// goes with the component (disabling or destroying it removes it from navigation).
class NavMeshSurface : public Component {
  CAROM_COMPONENT(NavMeshSurface)
 public:
  NavMeshSurface() = default;
  NavMeshSurface(const NavMeshSurface&) = default;
  ~NavMeshSurface() override;

  int AgentTypeID = 0;
  float AgentRadius = 0.5f;
  float AgentHeight = 2.0f;
  float MaxSlope = 45.0f;    // degrees
  float StepHeight = 0.4f;   // highest ledge an agent steps onto
  float CellSize = 0.75f;    // horizontal voxel size: the smaller, the finer and slower the build
                             // (0.75 is the level scenes' setting: both surfaces of a 220 x 650
                             // field in a few tens of ms; clearances round up to whole cells)
  float CellHeight = 0.2f;
  int LayerMask = ~0;        // layers of the colliders taken into the build
  bool CollectChildrenOnly = false;  // only colliders on this object and below it
  int MaxAgents = 512;       // agents its crowd holds at once (set before Build); more are refused

  // (Re)builds the surface from the colliders as they are now. Returns false, logging why, when
  // there is nothing walkable or the grid would be too large; the previous surface, if any, is
  // then kept.
  bool Build();
  // Why the last Build failed; empty after one that succeeded.
  const std::string& BuildError() const { return _buildError; }
  bool HasData() const;
  // The built surface's bounds (empty bounds before a build).
  Bounds BuiltBounds() const;
  int PolygonCount() const;

  SurfaceRecord* Record() const { return _record.Get(); }
  void SetRecord(SurfaceRecord* record) { _record.Set(record); }

 protected:
  void HandleDisable() override;

 private:
  EngineSlot<SurfaceRecord> _record;
  std::string _buildError;
};
