/*
 * Registers the field names that scene and template records may use for colliders, the rigid body
 * and the navigation components, each bound to a setter or a public member. FileBuilder looks up a
 * component's type in the registry and applies its record by these names, rejecting a key that is
 * not declared. The strings are thus part of the file format: renaming one breaks the records that
 * use it.
 */
#include "core/navigation/NavMeshAgent.h"
#include "core/navigation/NavMeshSurface.h"
#include "core/physics/BoxCollider.h"
#include "core/physics/CapsuleCollider.h"
#include "core/physics/Rigidbody.h"
#include "core/physics/SphereCollider.h"
#include "core/registry/Declare.h"

CAROM_DECLARE_ENUM(NavRole, {"Obstacle", NavRole::Obstacle}, {"Walkable", NavRole::Walkable},
                   {"Ignore", NavRole::Ignore});

// The three collider shapes below name this type in Base<Collider>(), so IsTrigger and Nav are not
// repeated there.
CAROM_DECLARE(Collider, d) {
  d.Setter("IsTrigger", &Collider::SetIsTrigger).Field("Nav", &Collider::Nav);
}

CAROM_DECLARE(BoxCollider, d) {
  d.Base<Collider>().Setter("Center", &BoxCollider::SetCenter).Setter("Size", &BoxCollider::SetSize);
}

CAROM_DECLARE(SphereCollider, d) {
  d.Base<Collider>().Setter("Center", &SphereCollider::SetCenter).Setter("Radius", &SphereCollider::SetRadius);
}

// ApplyRecord calls the setters in the order the record lists its keys, so Height may arrive
// before Radius or Direction; no setter may count on another having run.
CAROM_DECLARE(CapsuleCollider, d) {
  d.Base<Collider>()
      .Setter("Center", &CapsuleCollider::SetCenter)
      .Setter("Radius", &CapsuleCollider::SetRadius)
      .Setter("Height", &CapsuleCollider::SetHeight)
      .Setter("Direction", &CapsuleCollider::SetDirection);
}

// Range belongs to the field named just before it, so the two flags have none.
CAROM_DECLARE(Rigidbody, d) {
  d.Field("Mass", &Rigidbody::Mass).Range(0, 1e6)
      .Field("IsKinematic", &Rigidbody::IsKinematic)
      .Field("UseGravity", &Rigidbody::UseGravity)
      .Field("Drag", &Rigidbody::Drag).Range(0, 1e6)
      .Field("AngularDrag", &Rigidbody::AngularDrag).Range(0, 1e6)
      .Operation("WakeUp", &Rigidbody::WakeUp);
}

// Ranges in world units and degrees, wide around the levels' values. A finer cell than
// 0.05 is never useful, and the bake refuses any grid past its bound in cells anyway.
CAROM_DECLARE(NavMeshSurface, d) {
  d.Field("AgentTypeID", &NavMeshSurface::AgentTypeID)
      .Field("AgentRadius", &NavMeshSurface::AgentRadius).Range(0, 500)
      .Field("AgentHeight", &NavMeshSurface::AgentHeight).Range(0.1, 1000)
      .Field("MaxSlope", &NavMeshSurface::MaxSlope).Range(0, 90)
      .Field("StepHeight", &NavMeshSurface::StepHeight).Range(0, 1000)
      .Field("CellSize", &NavMeshSurface::CellSize).Range(0.05, 100)
      .Field("CellHeight", &NavMeshSurface::CellHeight).Range(0.02, 50)
      .Field("LayerMask", &NavMeshSurface::LayerMask)
      .Field("CollectChildrenOnly", &NavMeshSurface::CollectChildrenOnly);
}

// Radius and Height start at 0.01, above zero, while the speeds and the stopping distance may be
// 0.
CAROM_DECLARE(NavMeshAgent, d) {
  d.Field("AgentTypeID", &NavMeshAgent::AgentTypeID)
      .Field("Speed", &NavMeshAgent::Speed).Range(0, 10000)
      .Field("Acceleration", &NavMeshAgent::Acceleration).Range(0, 100000)
      .Field("AngularSpeed", &NavMeshAgent::AngularSpeed).Range(0, 100000)
      .Field("StoppingDistance", &NavMeshAgent::StoppingDistance).Range(0, 10000)
      .Field("Radius", &NavMeshAgent::Radius).Range(0.01, 500)
      .Field("Height", &NavMeshAgent::Height).Range(0.01, 1000)
      .Field("IsStopped", &NavMeshAgent::IsStopped)
      .Field("UpdateRotation", &NavMeshAgent::UpdateRotation)
      .Operation("ResetPath", &NavMeshAgent::ResetPath);
}
