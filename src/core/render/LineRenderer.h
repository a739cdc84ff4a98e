#pragma once
#include <vector>

#include "core/math/Colour.h"
#include "core/math/Vec3.h"
#include "core/render/Renderer.h"

// A camera-facing ribbon through indexed points, in world space (or in the object's local space
// when UseWorldSpace is false). The width and colour run from the start values at point 0 to
// the end values at the last point.
class LineRenderer : public Renderer {
  CAROM_COMPONENT(LineRenderer)

 public:
  float StartWidth = 0.2f;
  float EndWidth = 0.2f;
  Colour StartColor = Colour::White();
  Colour EndColor = Colour::White();
  bool UseWorldSpace = true;

  // Growing keeps the existing points and adds zero points; shrinking drops the last ones.
  // A negative count throws std::out_of_range.
  void SetPositionCount(int count);
  int PositionCount() const { return static_cast<int>(_points.size()); }
  // An index outside 0..PositionCount()-1 throws std::out_of_range naming it.
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  void SetWidth(float width) { StartWidth = EndWidth = width; }
  void SetColor(Colour color) { StartColor = EndColor = color; }

  void Collect(DrawList& list) const override;

 private:
  std::vector<Vec3> _points;
};
