/*
 * Forwards model painting to one process-wide painter installed at run time; while none is set,
 * Paint returns false and leaves the picture untouched.
 */
#include "core/render/ModelSnapshot.h"

#include <utility>

namespace {
ModelSnapshot::Painter& Current() {
  static ModelSnapshot::Painter painter;
  return painter;
}
}  // namespace

bool ModelSnapshot::Paint(const SceneObject& model, const Picture& into, const Def& def) {
  return Current() ? Current()(model, into, def) : false;
}
bool ModelSnapshot::CanPaint() { return static_cast<bool>(Current()); }
void ModelSnapshot::SetPainter(Painter painter) { Current() = std::move(painter); }
