#pragma once
#include <algorithm>

#include "core/math/Vec3.h"

// Where a world position sits between the speakers: the field's x, -width (left) .. width (right).
namespace SoundPan {
inline float Of(Vec3 at, float width) { return width > 0 ? std::clamp(at.x / width, -1.0f, 1.0f) * 0.6f : 0.0f; }
}  // namespace SoundPan
