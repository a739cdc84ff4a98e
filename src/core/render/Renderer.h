#pragma once
#include "core/scene/Component.h"

class DrawList;

// Base of every component that shows something in the 3D world. The renderer, after the frame's
// deferred destruction, asks every active and enabled one to describe itself. Collect must not
// change the scene.
class Renderer : public Component {
 public:
  virtual void Collect(DrawList& list) const = 0;
};
