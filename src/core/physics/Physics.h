#pragma once
#include <limits>
#include <vector>

#include "core/math/Vec3.h"
#include "core/physics/DebugLine.h"
#include "core/physics/RaycastHit.h"

class Collider;
class Runtime;

// Queries and settings of the current runtime's physics world. The world is a runtime system
// created on first use (the first collider, rigid body or query) or by Attach; it runs its
// simulation once per fixed physics step, after the components' HandlePhysicsStep, and delivers the
// step's trigger-enter reports right after it.
namespace Physics {
inline constexpr int AllLayers = ~0;
inline constexpr int LayerCount = 32;
// Unlimited ray length.
inline constexpr float Infinity = std::numeric_limits<float>::max();
constexpr int LayerBit(int layer) { return layer >= 0 && layer < LayerCount ? int(1u << layer) : 0; }

// Makes sure `runtime` has its physics world (idempotent).
void Attach(Runtime& runtime);

// The closest collider on the ray from `origin` along `direction` (normalised here) within
// `maxDistance`, on a layer in `layerMask`. A ray that starts inside a collider does not hit that
// collider. Returns false and sets `hit` to the empty result when nothing is hit.
bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = Infinity, int layerMask = AllLayers);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = AllLayers);

// Every collider that overlaps the sphere (touching counts), on a layer in `layerMask`, in the
// world's registration order. A rigid body with three colliders in the sphere appears three times.
std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = AllLayers);
// The same into a list the caller keeps (its contents replaced), so a query made every step
// allocates nothing once the list has grown.
void OverlapSphere(Vec3 center, float radius, std::vector<Collider*>& out, int layerMask = AllLayers);

// Whether ray casts and overlaps find trigger colliders (default: they do).
bool QueriesHitTriggers();
void SetQueriesHitTriggers(bool hit);

Vec3 Gravity();
void SetGravity(Vec3 gravity);  // default (0, -9.81, 0)

// Appends the outline of every registered collider: triggers in green, static in grey, kinematic
// in blue, dynamic in orange (sleeping ones darker).
void CollectDebugLines(std::vector<DebugLine>& out);
}  // namespace Physics
