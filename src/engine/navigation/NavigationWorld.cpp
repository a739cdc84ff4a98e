/*
 * Bakes still colliders into walkable meshes and moves agents across them with Detour crowds.
 * Build pairs a mesh with a crowd in a SurfaceRecord, while AddAgent only makes a record that a
 * later Simulate joins to the surface of its type. A Simulate call first feeds joins, hand-made
 * moves and settings into the crowds, then updates them, and last writes the results to the scene
 * objects. An agent's surface and index are set and cleared together, and crowd calls rely on
 * that. The written version and position tell the world's own moves from those made elsewhere.
 */
#include "engine/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/Collider.h"
#include "core/physics/Physics.h"
#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "engine/physics/ShapeMath.h"

namespace {
const float* Ptr(const Vec3& v) { return &v.x; }

// Agents of the same surface avoid each other; one cheap avoidance setting serves them all.
dtCrowd* MakeCrowd(dtNavMesh* mesh, float agentRadius, int maxAgents) {
  dtCrowd* crowd = dtAllocCrowd();
  if (!crowd->init(std::max(maxAgents, 1), std::max(agentRadius * 2.0f, 2.0f), mesh)) {
    dtFreeCrowd(crowd);
    return nullptr;
  }
  dtObstacleAvoidanceParams params;
  // Starts from the settings that init filled in, so the fields not set below keep Detour's
  // defaults. With 5 divisions, 2 rings and depth 1, the adaptive sampler tries 5 * 2 + 1 = 11
  // velocities per agent.
  std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
  params.velBias = 0.5f;
  params.adaptiveDivs = 5;
  params.adaptiveRings = 2;
  params.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &params);
  return crowd;
}

// Boxes standing in for each collider's shape (round shapes by their enclosing box).
void AddCollider(NavBuildInput& input, const Collider& c, bool walkable) {
  WorldShape w = MakeWorldShape(c);
  Vec3 axes[3] = {w.rotation * Vec3::Right(), w.rotation * Vec3::Up(), w.rotation * Vec3::Forward()};
  Vec3 half = w.halfExtents;
  if (w.kind != ColliderShape::Kind::Box) {
    // The half extents are measured along the shape's own rotated axes, so only its long axis
    // grows by the half segment. Radius 0.5 with half segment 1 on axis 1 gives {0.5, 1.5, 0.5}.
    half = {w.radius, w.radius, w.radius};
    if (w.axis == 0) half.x += w.halfSegment;
    if (w.axis == 1) half.y += w.halfSegment;
    if (w.axis == 2) half.z += w.halfSegment;
  }
  input.AddBox(w.position, axes, half, walkable);
  if (walkable) {
    // The first walkable shape replaces the bounds instead of growing them, so their initial value
    // never counts towards the walkable area.
    Bounds b = ShapeBounds(w);
    if (input.hasWalkable)
      input.walkableBounds.Encapsulate(b);
    else
      input.walkableBounds = b;
    input.hasWalkable = true;
  }
}
}  // namespace

SurfaceRecord::~SurfaceRecord() {
  // This body runs before the members are destroyed, so the crowd goes while the mesh it points to
  // still exists.
  if (crowd) dtFreeCrowd(crowd);
}

NavigationWorld::NavigationWorld(Runtime& runtime) : _runtime(runtime) {}

NavigationWorld::~NavigationWorld() {
  // Components may outlive the world, so their links are cleared before the records are freed.
  for (auto& a : _agents)
    if (a->agent) a->agent->SetRecord(nullptr);
  for (auto& s : _surfaces)
    if (s->surface) s->surface->SetRecord(nullptr);
}

NavigationWorld& NavigationWorld::Of(Runtime& runtime) {
  if (auto* w = runtime.FindSystem<NavigationWorld>()) return *w;
  return static_cast<NavigationWorld&>(*runtime.AdoptSystem(std::make_unique<NavigationWorld>(runtime)));
}

NavigationWorld& NavigationWorld::Current() { return Of(Runtime::Current()); }

// --- Surfaces --------------------------------------------------------------------------------

bool NavigationWorld::Build(NavMeshSurface& surface, std::string& why) {
  NavBuildInput input;
  const SceneObject* root = surface.Object();
  for (Collider* c : _runtime.FindAll<Collider>()) {
    // Colliders carried by a rigidbody can move after the bake, so they are left out of the mesh
    // along with triggers and ignored ones.
    if (c->IsTrigger() || c->Nav == NavRole::Ignore || c->AttachedRigidbody()) continue;
    if (!(surface.LayerMask & Physics::LayerBit(c->Object()->Layer()))) continue;
    // The surface's own object counts as part of its hierarchy, so its colliders are collected
    // too.
    if (surface.CollectChildrenOnly && c->Object() != root && !c->Object()->IsChildOf(root)) continue;
    AddCollider(input, *c, c->Nav == NavRole::Walkable);
  }
  NavBuildSettings settings;
  settings.cellSize = surface.CellSize;
  settings.cellHeight = surface.CellHeight;
  settings.agentRadius = surface.AgentRadius;
  settings.agentHeight = surface.AgentHeight;
  settings.maxSlope = surface.MaxSlope;
  settings.stepHeight = surface.StepHeight;
  std::string error;
  std::unique_ptr<NavMeshData> data = BuildNavMesh(input, settings, error);
  if (!data) {
    why = error;
    Log::Write("NavMeshSurface on '" + root->Path() + "' was not built: " + error);
    return false;
  }
  // The crowd keeps a raw pointer to the mesh. Moving the owning pointer into the record later
  // does not move the mesh itself, so that pointer stays good.
  dtCrowd* crowd = MakeCrowd(data->Mesh(), surface.AgentRadius, surface.MaxAgents);
  if (!crowd) {
    why = "the crowd could not be made";
    Log::Write("NavMeshSurface on '" + root->Path() + "' was not built: " + why);
    return false;
  }
  // The old surface goes only once the new mesh and crowd both exist, so a failed build leaves it
  // in service. Its agents join again in a later Simulate, and Join passes their destinations on
  // anew.
  RemoveSurface(surface);
  auto record = std::make_unique<SurfaceRecord>();
  record->owner = this;
  record->surface = &surface;
  record->agentTypeID = surface.AgentTypeID;
  record->data = std::move(data);
  record->crowd = crowd;
  surface.SetRecord(record.get());
  _surfaces.push_back(std::move(record));
  return true;
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface) {
  SurfaceRecord* s = surface.Record();
  if (!s) return;
  // Its agents wait to join whichever surface serves their type next.
  for (auto& a : _agents)
    if (a->surface == s) {
      // No removeAgent call is needed, since the whole crowd is freed with the record below. The
      // links must be cleared first, or the agents would point at freed memory.
      a->surface = nullptr;
      a->index = -1;
      a->moveRequested = false;
    }
  surface.SetRecord(nullptr);
  std::erase_if(_surfaces, [s](const auto& owned) { return owned.get() == s; });
}

// The earliest built surface of the type wins if several are enabled. A rebuild puts its surface
// at the end of the list, which can change the winner.
SurfaceRecord* NavigationWorld::SurfaceFor(int agentTypeID) const {
  for (auto& s : _surfaces)
    if (s->agentTypeID == agentTypeID && s->surface->IsActiveAndEnabled()) return s.get();
  return nullptr;
}

bool NavigationWorld::Nearest(const SurfaceRecord& s, Vec3 position, Vec3 extents, Vec3& point, unsigned int& ref) const {
  dtQueryFilter filter;
  dtPolyRef found = 0;
  float nearest[3];
  // Detour reports success even when no polygon lies within the extents and then leaves the
  // reference at 0, so both are tested. On failure the outputs are not written.
  if (dtStatusFailed(s.data->Query()->findNearestPoly(Ptr(position), Ptr(extents), &filter, &found, nearest)) || !found)
    return false;
  point = {nearest[0], nearest[1], nearest[2]};
  ref = found;
  return true;
}

// The start must lie near the mesh, but the target is searched for up to 20 units away along each
// axis. The corners are replaced only on success; a failed call leaves the caller's list as it
// was.
bool NavigationWorld::Path(const SurfaceRecord& s, Vec3 from, Vec3 to, std::vector<Vec3>& corners) const {
  constexpr int kMaxPolys = 256;
  dtQueryFilter filter;
  Vec3 a, b;
  unsigned int ra, rb;
  Vec3 ext{2, 4, 2};
  if (!Nearest(s, from, ext, a, ra) || !Nearest(s, to, {20, 20, 20}, b, rb)) return false;
  dtPolyRef polys[kMaxPolys];
  int npolys = 0;
  dtNavMeshQuery* q = s.data->Query();
  if (dtStatusFailed(q->findPath(ra, rb, Ptr(a), Ptr(b), &filter, polys, &npolys, kMaxPolys)) || npolys == 0) return false;
  // A partial path ends at the reachable point nearest to the target.
  Vec3 end = b;
  // This also covers a route longer than 256 polygons: Detour keeps its first part, so the last
  // polygon differs from the target's and the path ends there.
  if (polys[npolys - 1] != rb) q->closestPointOnPoly(polys[npolys - 1], Ptr(b), &end.x, nullptr);
  float straight[kMaxPolys * 3];
  int n = 0;
  q->findStraightPath(Ptr(a), Ptr(end), polys, npolys, straight, nullptr, nullptr, &n, kMaxPolys);
  corners.clear();
  for (int i = 0; i < n; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
  return true;
}

// --- Agents ----------------------------------------------------------------------------------

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
  if (agent.Record()) return;
  auto a = std::make_unique<AgentRecord>();
  a->owner = this;
  a->agent = &agent;
  agent.SetRecord(a.get());
  _agents.push_back(std::move(a));
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
  AgentRecord* a = agent.Record();
  if (!a) return;
  // The crowd slot is given back while the record still knows its surface and index.
  Leave(*a);
  agent.SetRecord(nullptr);
  std::erase_if(_agents, [a](const auto& owned) { return owned.get() == a; });
}

void NavigationWorld::Leave(AgentRecord& a) {
  if (a.surface && a.index >= 0) a.surface->crowd->removeAgent(a.index);
  a.surface = nullptr;
  a.index = -1;
  a.moveRequested = false;
}

void NavigationWorld::PushParameters(AgentRecord& a) {
  const NavMeshAgent& g = *a.agent;
  dtCrowdAgentParams p{};
  // These floors match the ones in Join, so a radius of 0 compares as 0.01 on both sides and does
  // not look like a change at every step.
  p.radius = std::max(g.Radius, 0.01f);
  p.height = std::max(g.Height, 0.01f);
  p.maxAcceleration = std::max(g.Acceleration, 0.0f);
  p.maxSpeed = std::max(g.Speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS |
                  DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  if (a.index < 0) return;
  const dtCrowdAgent* ag = a.surface->crowd->getAgent(a.index);
  const dtCrowdAgentParams& cur = ag->params;
  if (cur.radius != p.radius || cur.height != p.height || cur.maxAcceleration != p.maxAcceleration ||
      cur.maxSpeed != p.maxSpeed)
    a.surface->crowd->updateAgentParameters(a.index, &p);
}

void NavigationWorld::Join(AgentRecord& a) {
  SurfaceRecord* s = SurfaceFor(a.agent->AgentTypeID);
  if (!s) return;
  SceneObject* o = a.agent->Object();
  Vec3 point;
  unsigned int ref;
  // These are half extents with a minimum size: radius 0.5 and height 1.8 search 1 unit to each
  // side and 2 up and down.
  Vec3 ext{std::max(a.agent->Radius * 2, 1.0f), std::max(a.agent->Height, 2.0f), std::max(a.agent->Radius * 2, 1.0f)};
  if (!Nearest(*s, o->Position(), ext, point, ref)) {
    // Join is tried again at every step while the agent waits, so the failure is logged once and
    // the flag is cleared by the next success.
    if (!a.joinFailureLogged)
      Log::Write("NavMeshAgent on '" + o->Path() + "' is not close enough to a navigation surface to join it");
    a.joinFailureLogged = true;
    return;
  }
  dtCrowdAgentParams p{};
  p.radius = std::max(a.agent->Radius, 0.01f);
  p.height = std::max(a.agent->Height, 0.01f);
  p.maxSpeed = std::max(a.agent->Speed, 0.0f);
  p.maxAcceleration = std::max(a.agent->Acceleration, 0.0f);
  // Both ranges scale with the agent: radius 0.5 looks 6 units around for neighbours and walls,
  // and up to 15 ahead to shorten its path.
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  int index = s->crowd->addAgent(Ptr(point), &p);
  if (index < 0) {
    if (!a.joinFailureLogged) Log::Write("NavMeshAgent on '" + o->Path() + "' found its crowd full");
    a.joinFailureLogged = true;
    return;
  }
  // Surface and index must be set before PushParameters and Retarget, which both find the crowd
  // through them.
  a.surface = s;
  a.index = index;
  a.joinFailureLogged = false;
  s->everJoined = true;
  PushParameters(a);
  o->SetPosition(point);
  // Read after the snap onto the mesh, so the next Simulate does not take the world's own move for
  // one made by hand.
  a.writtenVersion = o->TransformVersion();
  a.writtenPosition = point;
  a.moveRequested = false;
  a.wasStopped = false;
  Retarget(*a.agent);
}

bool NavigationWorld::Retarget(NavMeshAgent& agent) {
  AgentRecord* a = agent.Record();
  if (!a || !a->surface) return true;  // applied when the agent joins
  dtCrowd* crowd = a->surface->crowd;
  if (!agent.HasDestination() || agent.IsStopped) {
    crowd->resetMoveTarget(a->index);
    a->moveRequested = false;
    return agent.HasDestination() || !agent.IsStopped;
  }
  Vec3 point;
  unsigned int ref;
  // The destination may lie inside an obstacle or off the surface: the nearest reachable point will do.
  for (float reach : {2.0f, 8.0f, 32.0f}) {
    if (Nearest(*a->surface, agent.Destination(), {reach, reach + 2, reach}, point, ref)) {
      crowd->requestMoveTarget(a->index, ref, Ptr(point));
      a->moveRequested = true;
      return true;
    }
  }
  return false;
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vec3 position) {
  // The object moves first because Join searches from its position. It stays there even if no
  // surface is in reach, and false is then returned.
  agent.Object()->SetPosition(position);
  AgentRecord* a = agent.Record();
  if (!a) return false;
  Leave(*a);
  Join(*a);
  return a->surface != nullptr;
}

void NavigationWorld::WriteBack(AgentRecord& a, float dt) {
  const dtCrowdAgent* ag = a.surface->crowd->getAgent(a.index);
  SceneObject* o = a.agent->Object();
  Vec3 pos{ag->npos[0], ag->npos[1], ag->npos[2]};
  o->SetPosition(pos);
  Vec3 vel{ag->vel[0], 0, ag->vel[2]};
  // Height is dropped so that slopes do not tilt the agent. Below a speed of 0.01 the heading is
  // too uncertain to turn towards.
  if (a.agent->UpdateRotation && vel.SqrMagnitude() > 1e-4f) {
    Quat want = Quat::LookRotation(vel);
    Quat now = o->Rotation();
    float angle = Quat::Angle(now, want);
    float step = std::max(a.agent->AngularSpeed, 0.0f) * dt;
    // The turn is capped per step: angular speed 120 at dt 0.02 allows 2.4, so a gap of 90 closes
    // by 2.4 / 90 of the way. The division is reached only with an angle above the step, which
    // keeps the fraction below 1.
    o->SetRotation(angle <= step || angle < 1e-3f ? want : Quat::Nlerp(now, want, step / angle));
  }
  a.writtenVersion = o->TransformVersion();
  a.writtenPosition = pos;
}

void NavigationWorld::Simulate(float dt) {
  // Join, follow hand-made moves, and pass on changed settings.
  for (auto& owned : _agents) {
    AgentRecord& a = *owned;
    NavMeshAgent& g = *a.agent;
    // A changed type means another surface, so the agent leaves and can join the new one within
    // the same step.
    if (a.surface && a.surface->agentTypeID != g.AgentTypeID) Leave(a);
    if (!a.surface) {
      Join(a);
      if (!a.surface) continue;
    }
    SceneObject* o = g.Object();
    if (o->TransformVersion() != a.writtenVersion) {
      Vec3 p = o->Position();
      Vec3 d = p - a.writtenPosition;
      // The version also changes for turns and slight nudges, so only a shift of more than 0.001
      // sideways or 0.5 in height makes the agent rejoin. The written position stays as it was, so
      // small shifts of a held agent add up until they pass the limit.
      if (d.x * d.x + d.z * d.z > 1e-6f || std::fabs(d.y) > 0.5f) {
        Leave(a);
        Join(a);
        if (!a.surface) continue;
      }
      a.writtenVersion = o->TransformVersion();
    }
    PushParameters(a);
    if (g.IsStopped != a.wasStopped) {
      a.wasStopped = g.IsStopped;
      Retarget(g);
    }
    dtCrowdAgent* ag = a.surface->crowd->getEditableAgent(a.index);
    if (a.moveRequested && g.StoppingDistance > 0 && g.RemainingDistance() <= g.StoppingDistance) {
      // Clearing the flag with the target keeps this test from running again until Retarget
      // requests a new move.
      a.surface->crowd->resetMoveTarget(a.index);
      a.moveRequested = false;
    }
    // No faster than the speed now allows (a lowered speed takes effect at once).
    float speed = std::max(g.Speed, 0.0f);
    // The crowd changes velocity only as fast as the acceleration allows, so a lowered limit would
    // otherwise bite slowly. At velocity 4 and speed 1 the vector is scaled by 0.25.
    float v = dtVlen(ag->vel);
    if (v > speed) dtVscale(ag->vel, ag->vel, v > 0 ? speed / v : 0);
  }

  _held.clear();
  for (auto& s : _surfaces) {
    if (!s->everJoined) continue;
    // Agents at speed 0 stand fast: they keep their place even when others push past them.
    size_t first = _held.size();
    for (auto& a : _agents)
      if (a->surface == s.get() && a->agent->Speed <= 0) _held.push_back(a->writtenPosition);
    s->crowd->update(dt, nullptr);
    // The second loop uses the same order and the same test as the first, so each agent gets its
    // own position back. If one surface holds two agents, the next starts reading at index 2.
    size_t k = first;
    for (auto& a : _agents)
      if (a->surface == s.get() && a->agent->Speed <= 0) {
        dtCrowdAgent* ag = s->crowd->getEditableAgent(a->index);
        dtVcopy(ag->npos, Ptr(_held[k++]));
        // Without this, the push from neighbours would linger as velocity and carry into the next
        // update.
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
      }
  }
  // Agents at speed 0 are skipped, so their objects keep their transform, including a rotation set
  // by hand.
  for (auto& a : _agents)
    if (a->surface && a->agent->Speed > 0) WriteBack(*a, dt);
}

void NavigationWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
  for (auto& s : _surfaces) {
    // Four tints repeat over the types: type 1 gives {0.45, 0.6, 0.75} and type 5 the same.
    float hue = static_cast<float>(s->agentTypeID % 4) * 0.25f;
    Colour tint{0.2f + hue, 0.6f, 1.0f - hue, 1.0f};
    const dtNavMesh* mesh = s->data->Mesh();
    for (int t = 0; t < mesh->getMaxTiles(); ++t) {
      const dtMeshTile* tile = mesh->getTile(t);
      // Tile slots are a fixed pool, and one without a header holds no mesh.
      if (!tile || !tile->header) continue;
      for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        for (int j = 0; j < poly.vertCount; ++j) {
          const float* a = &tile->verts[poly.verts[j] * 3];
          // The modulo joins the last vertex to the first and so closes the outline.
          const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
          out.push_back({{a[0], a[1] + 0.05f, a[2]}, {b[0], b[1] + 0.05f, b[2]}, tint});
        }
      }
    }
  }
  for (auto& a : _agents) {
    if (!a->surface) continue;
    Vec3 from = a->agent->Object()->Position();
    for (Vec3 corner : a->agent->PathCorners()) {
      out.push_back({from, corner, {1.0f, 0.9f, 0.2f, 1.0f}});
      from = corner;
    }
  }
}
