#pragma once
#include <vector>

#include "core/math/Vec3.h"
#include "core/physics/DebugLine.h"

class Runtime;

// The current runtime's navigation world: the built surfaces and one crowd per surface. Created on
// first use or by Attach; it moves the agents once per fixed physics step.
namespace Navigation {
void Attach(Runtime& runtime);

// The nearest point of the surface for `agentTypeID` within `maxDistance` of `position`.
bool SamplePosition(Vec3 position, int agentTypeID, float maxDistance, Vec3& result);
// The corners of a path over that surface; false when there is no surface or no path. A path that
// cannot reach `to` ends at the reachable point nearest to it and still returns true.
bool CalculatePath(Vec3 from, Vec3 to, int agentTypeID, std::vector<Vec3>& corners);

// Appends the surfaces' polygon edges (one colour per agent type) and each agent's path ahead.
void CollectDebugLines(std::vector<DebugLine>& out);
}  // namespace Navigation
