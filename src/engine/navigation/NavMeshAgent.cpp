/*
 * Passes an agent's requests to the navigation world that owns its record, and reads its motion
 * back from the Detour crowd. Enabling adds it to the world; disabling and destruction remove it
 * if it has a record. The destination lives in the component, so it can be set without one.
 */
#include "core/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "core/scene/Runtime.h"
#include "engine/navigation/NavigationWorld.h"

namespace {
// Null without a record, a surface or a crowd slot. The pointer leads into the crowd's storage, so
// look it up for each use instead of keeping it.
const dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) {
  AgentRecord* a = agent.Record();
  if (!a || !a->surface || a->index < 0) return nullptr;
  return a->surface->crowd->getAgent(a->index);
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (AgentRecord* a = Record()) a->owner->RemoveAgent(*this);
}

void NavMeshAgent::HandleEnable() { NavigationWorld::Of(Object()->Host()).AddAgent(*this); }

void NavMeshAgent::HandleDisable() {
  if (AgentRecord* a = Record()) a->owner->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
  _destination = destination;
  _hasDestination = true;
  AgentRecord* a = Record();
  // Without a record the destination is only stored, and the call reports true.
  return a ? a->owner->Retarget(*this) : true;
}

void NavMeshAgent::ResetPath() {
  _hasDestination = false;
  if (AgentRecord* a = Record()) a->owner->Retarget(*this);
}

bool NavMeshAgent::Warp(Vec3 position) {
  if (AgentRecord* a = Record()) return a->owner->Warp(*this, position);
  if (Object()) Object()->SetPosition(position);
  return false;
}

bool NavMeshAgent::IsOnNavMesh() const { return CrowdAgent(*this) != nullptr; }

Vec3 NavMeshAgent::Velocity() const {
  const dtCrowdAgent* ag = CrowdAgent(*this);
  return ag ? Vec3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vec3::Zero();
}

std::vector<Vec3> NavMeshAgent::PathCorners() const {
  std::vector<Vec3> out;
  if (const dtCrowdAgent* ag = CrowdAgent(*this)) {
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) return out;
    // cornerVerts is flat, three floats a corner. Detour keeps just the next few corners, not the
    // whole path.
    for (int i = 0; i < ag->ncorners; ++i)
      out.push_back({ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]});
  }
  return out;
}

float NavMeshAgent::RemainingDistance() const {
  if (!_hasDestination || !Object()) return 0;
  std::vector<Vec3> corners = PathCorners();
  // With no corners to follow, the straight line to the destination stands in.
  if (corners.empty()) return Vec3::Distance(Object()->Position(), _destination);
  float total = 0;
  Vec3 from = Object()->Position();
  // Adds the legs: from (0,0,0) by (3,0,0) to (3,0,4) is 3 + 4 = 7, not the direct 5.
  for (Vec3 c : corners) {
    total += Vec3::Distance(from, c);
    from = c;
  }
  return total;
}
