#pragma once
#include <vector>

#include "core/math/Vec3.h"
#include "core/physics/EngineSlot.h"
#include "core/scene/Component.h"

class AgentRecord;

// Walks its scene object over the surface of its agent type (AgentTypeID) towards a destination,
// in a crowd that steers agents of that surface around each other. The navigation world moves and
// turns the object once per physics step. The agent joins the crowd at the first step after it
// is enabled (at wherever its object is then, snapped to the surface) and leaves it when disabled
// or switched off; moving the object by hand while enabled puts the agent there (a warp).
//
// Speed 0 holds the agent where it is without stopping it; IsStopped halts it and keeps its
// destination, so clearing the flag walks on. Fields may change at any time.
class NavMeshAgent : public Component {
  CAROM_COMPONENT(NavMeshAgent)
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent&) = default;
  ~NavMeshAgent() override;

  int AgentTypeID = 0;
  float Speed = 3.5f;          // top speed, units per second
  float Acceleration = 8.0f;   // units per second squared
  float AngularSpeed = 120.0f; // degrees per second of turning towards the walking direction
  float StoppingDistance = 0.0f;
  float Radius = 0.5f;         // for avoidance between agents
  float Height = 2.0f;
  bool IsStopped = false;
  bool UpdateRotation = true;

  // Sets the walk target (the nearest point of the surface to it). Before the agent is on a
  // surface the destination is kept and used when it joins. Returns false when the agent's
  // surface is known and has no point near the destination.
  bool SetDestination(Vec3 destination);
  Vec3 Destination() const { return _destination; }
  bool HasDestination() const { return _hasDestination; }
  // Forgets the destination; the agent slows to a halt.
  void ResetPath();
  // Places the agent (and its object) at `position` on the surface.
  bool Warp(Vec3 position);

  // In the crowd of a built surface.
  bool IsOnNavMesh() const;
  Vec3 Velocity() const;
  // Length of the path still ahead (straight distance when no path corners are known); 0 without
  // a destination.
  float RemainingDistance() const;
  // The corners of the path ahead, the last one being the end of the path as far as it is known.
  std::vector<Vec3> PathCorners() const;

  AgentRecord* Record() const { return _record.Get(); }
  void SetRecord(AgentRecord* record) { _record.Set(record); }

 protected:
  void HandleEnable() override;
  void HandleDisable() override;

 private:
  friend class NavigationWorld;
  EngineSlot<AgentRecord> _record;
  Vec3 _destination;
  bool _hasDestination = false;
};
