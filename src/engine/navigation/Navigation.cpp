/*
 * Offers navigation queries as free functions on the current runtime's world: each picks the
 * surface that serves the agent type and fails when there is none.
 */
#include "core/navigation/Navigation.h"

#include "core/scene/Runtime.h"
#include "engine/navigation/NavigationWorld.h"

namespace Navigation {
void Attach(Runtime& runtime) { NavigationWorld::Of(runtime); }

bool SamplePosition(Vec3 position, int agentTypeID, float maxDistance, Vec3& result) {
  NavigationWorld& w = NavigationWorld::Current();
  SurfaceRecord* s = w.SurfaceFor(agentTypeID);
  unsigned int ref;
  Vec3 point;
  if (!s || !w.Nearest(*s, position, {maxDistance, maxDistance, maxDistance}, point, ref)) return false;
  // Nearest searches a box, whose corners lie beyond maxDistance: with a limit of 5, a point 4
  // away on both x and z is 5.66 off and is refused.
  if (Vec3::Distance(point, position) > maxDistance) return false;
  result = point;
  return true;
}

bool CalculatePath(Vec3 from, Vec3 to, int agentTypeID, std::vector<Vec3>& corners) {
  NavigationWorld& w = NavigationWorld::Current();
  SurfaceRecord* s = w.SurfaceFor(agentTypeID);
  return s && w.Path(*s, from, to, corners);
}

void CollectDebugLines(std::vector<DebugLine>& out) { NavigationWorld::Current().CollectDebugLines(out); }
}  // namespace Navigation
