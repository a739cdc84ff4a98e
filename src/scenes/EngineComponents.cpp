#include "scenes/EngineComponents.h"

#include "core/registry/Declare.h"
#include "scenes/declarations/EngineDeclarations.h"

// Field declarations of engine components (colliders, renderers, UI), whose classes live behind
// the core seam and are declared from here through their public setters and accessors:
//
//   CAROM_DECLARE(BoxCollider, d) { d.Setter("Size", &BoxCollider::SetSize); }
//
// This file is referenced by AssetLibrary, so its registrations are always linked.
void DeclareEngineComponents() {
  DeclareValueReaders();
  DeclarePhysicsComponents();
  DeclareRenderComponents();
  DeclareUiComponents();
  DeclareServiceComponents();
}
