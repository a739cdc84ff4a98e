#pragma once
#include <cstdint>
#include <vector>

#include "core/render/DrawList.h"

// Unit primitives (extents 1 along each axis, centred on the origin; capsules are drawn as a
// cylinder and two spheres) as position + normal triangle lists, in the game's world axes.
struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz
  std::vector<uint32_t> indices;
};
MeshData BuildPrimitive(PrimitiveKind kind);
