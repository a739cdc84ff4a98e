/*
 * Ties the keys a scene file may use to members of the collider, rigid body and navigation
 * components. A Field names a data member directly, a Setter goes through a member function so the
 * component's own code runs on assignment, and an Operation exposes a method by name. The strings
 * are the file format: changing one breaks the files that use it, while a renamed C++ member only
 * needs its pointer updated here.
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

// The keys common to the three collider shapes below, which name this type as their Base instead
// of repeating IsTrigger and Nav.
CAROM_DECLARE(Collider, d) {
  d.Setter("IsTrigger", &Collider::SetIsTrigger).Field("Nav", &Collider::Nav);
}

CAROM_DECLARE(BoxCollider, d) {
  d.Base<Collider>().Setter("Center", &BoxCollider::SetCenter).Setter("Size", &BoxCollider::SetSize);
}

CAROM_DECLARE(SphereCollider, d) {
  d.Base<Collider>().Setter("Center", &SphereCollider::SetCenter).Setter("Radius", &SphereCollider::SetRadius);
}

CAROM_DECLARE(CapsuleCollider, d) {
  d.Base<Collider>()
      .Setter("Center", &CapsuleCollider::SetCenter)
      .Setter("Radius", &CapsuleCollider::SetRadius)
      .Setter("Height", &CapsuleCollider::SetHeight)
      .Setter("Direction", &CapsuleCollider::SetDirection);
}

// The five values are plain members, so setting them runs no Rigidbody code; anything that must
// react to a change would need a Setter.
CAROM_DECLARE(Rigidbody, d) {
  d.Field("Mass", &Rigidbody::Mass)
      .Field("IsKinematic", &Rigidbody::IsKinematic)
      .Field("UseGravity", &Rigidbody::UseGravity)
      .Field("Drag", &Rigidbody::Drag)
      .Field("AngularDrag", &Rigidbody::AngularDrag)
      .Operation("WakeUp", &Rigidbody::WakeUp);
}

CAROM_DECLARE(NavMeshSurface, d) {
  d.Field("AgentTypeID", &NavMeshSurface::AgentTypeID)
      .Field("AgentRadius", &NavMeshSurface::AgentRadius)
      .Field("AgentHeight", &NavMeshSurface::AgentHeight)
      .Field("MaxSlope", &NavMeshSurface::MaxSlope)
      .Field("StepHeight", &NavMeshSurface::StepHeight)
      .Field("CellSize", &NavMeshSurface::CellSize)
      .Field("CellHeight", &NavMeshSurface::CellHeight)
      .Field("LayerMask", &NavMeshSurface::LayerMask)
      .Field("CollectChildrenOnly", &NavMeshSurface::CollectChildrenOnly);
}

CAROM_DECLARE(NavMeshAgent, d) {
  d.Field("AgentTypeID", &NavMeshAgent::AgentTypeID)
      .Field("Speed", &NavMeshAgent::Speed)
      .Field("Acceleration", &NavMeshAgent::Acceleration)
      .Field("AngularSpeed", &NavMeshAgent::AngularSpeed)
      .Field("StoppingDistance", &NavMeshAgent::StoppingDistance)
      .Field("Radius", &NavMeshAgent::Radius)
      .Field("Height", &NavMeshAgent::Height)
      .Field("IsStopped", &NavMeshAgent::IsStopped)
      .Field("UpdateRotation", &NavMeshAgent::UpdateRotation)
      .Operation("ResetPath", &NavMeshAgent::ResetPath);
}
