#pragma once
#include "core/math/Colour.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"

class Picture;

// What visible components hand to the renderer each frame (implemented by the engine's
// renderers; the null renderer collects nothing). Positions are world positions.
enum class PrimitiveKind { Box, Sphere, Capsule, Cylinder, Cone, Plane };

struct MeshDraw {
  PrimitiveKind Kind = PrimitiveKind::Box;
  // World placement of the primitive: centre, rotation and full extents along its own axes.
  Vec3 Center;
  Quat Rotation;
  Vec3 Size = Vec3::One();
  Colour Color = Colour::White();
  Colour Emission = Colour::Black();
};

class DrawList {
 public:
  virtual ~DrawList() = default;
  virtual void Mesh(const MeshDraw& mesh) = 0;
  // A camera-facing ribbon from a to b, widths at each end.
  virtual void LineSegment(Vec3 a, Vec3 b, float widthA, float widthB, Colour ca, Colour cb) = 0;
  // A textured quad centred at `center`, spanning `right` and `up` (half extents included).
  virtual void Quad(const Picture* picture, Vec3 center, Vec3 halfRight, Vec3 halfUp, Colour color) = 0;
  // A camera-facing square (particles).
  virtual void Billboard(const Picture* picture, Vec3 center, float size, Colour color) = 0;
  // A soft dark disc lying on the ground.
  virtual void Shadow(Vec3 center, float radius, float opacity) = 0;
};
