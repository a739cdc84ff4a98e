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
// Detail levels: 0 fine, 1 medium, 2 coarse (for things a few pixels across). Boxes and planes
// are the same at every level.
constexpr int kDetailLevels = 3;
MeshData BuildPrimitive(PrimitiveKind kind, int detail = 0);
