#pragma once
#include <cstdint>
#include <vector>

#include "core/render/DrawList.h"

// Unit primitives (extents 1 along each axis, centred on the origin) as indexed triangle lists in
// the game's world axes. A vertex's cap value is +1 or -1 on a capsule's upper or lower half
// sphere: the vertex shader keeps the ends round by scaling them with the diameter and moving
// them apart by the body length; 0 everywhere else.
constexpr int kVertexFloats = 7;
struct MeshData {
  std::vector<float> vertices;  // x y z cap nx ny nz
  std::vector<uint32_t> indices;
};
// Detail levels: 0 fine, 1 medium, 2 coarse, 3 tiny (for things a few pixels across, such as a
// unit's eyes). Boxes and planes are the same at every level.
constexpr int kDetailLevels = 4;
MeshData BuildPrimitive(PrimitiveKind kind, int detail = 0);
