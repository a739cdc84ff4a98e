#pragma once
#include <memory>
#include <vector>

#include "core/math/Vec3.h"
#include "core/physics/DebugLine.h"
#include "core/scene/ObjectId.h"
#include "core/scene/RuntimeSystem.h"
#include "engine/navigation/NavMeshBuilder.h"

class dtCrowd;
class NavMeshAgent;
class NavMeshSurface;
class NavigationWorld;
class Runtime;

// The world's record of a built surface: its mesh and the crowd of its agents.
class SurfaceRecord {
 public:
  NavigationWorld* owner = nullptr;
  NavMeshSurface* surface = nullptr;
  int agentTypeID = 0;
  std::unique_ptr<NavMeshData> data;
  dtCrowd* crowd = nullptr;
  // Until an agent first joins, the crowd has nothing to move and no path query under way, so its
  // update would change nothing and is skipped (a level's surfaces for kinds not yet sent).
  bool everJoined = false;
  ~SurfaceRecord();
};

// The world's record of an enabled agent.
class AgentRecord {
 public:
  NavigationWorld* owner = nullptr;
  NavMeshAgent* agent = nullptr;
  SurfaceRecord* surface = nullptr;  // the crowd it is in, or none while waiting to join
  int index = -1;                    // in that crowd
  uint64_t writtenVersion = 0;       // object transform version after the world last moved it
  Vec3 writtenPosition;
  bool moveRequested = false;        // the crowd has the destination
  bool wasStopped = false;
  bool joinFailureLogged = false;
};

// One runtime's navigation: surfaces built by NavMeshSurface::Build, one Detour crowd per surface,
// and the agents, moved once per physics step. Main thread only.
class NavigationWorld : public RuntimeSystem {
 public:
  explicit NavigationWorld(Runtime& runtime);
  ~NavigationWorld() override;

  static NavigationWorld& Of(Runtime& runtime);
  static NavigationWorld& Current();

  // Sets `why` when it returns false.
  bool Build(NavMeshSurface& surface, std::string& why);
  void RemoveSurface(NavMeshSurface& surface);
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  // Passes a new destination (or its absence) to the crowd.
  bool Retarget(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vec3 position);

  SurfaceRecord* SurfaceFor(int agentTypeID) const;
  bool Nearest(const SurfaceRecord& s, Vec3 position, Vec3 extents, Vec3& point, unsigned int& ref) const;
  bool Path(const SurfaceRecord& s, Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

  void Simulate(float dt) override;
  void CollectDebugLines(std::vector<DebugLine>& out) const;

 private:
  void Join(AgentRecord& a);
  void Leave(AgentRecord& a);
  void PushParameters(AgentRecord& a);
  void WriteBack(AgentRecord& a, float dt);

  Runtime& _runtime;
  std::vector<std::unique_ptr<SurfaceRecord>> _surfaces;
  std::vector<std::unique_ptr<AgentRecord>> _agents;
  std::vector<Vec3> _held;  // positions of agents held still during the crowd update
};
