/*
 * Generates the vertices and indices of the unit shapes. BuildPrimitive turns the detail level
 * into segment counts and runs one builder, which appends to a single MeshData through Vertex and
 * Tri. The builders may emit triangles in either winding, because OrientTriangles settles it at
 * the end from the vertex normals. What a builder must get right is therefore that its normals
 * point outwards.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <utility>

namespace {
constexpr float kPiF = 3.14159265f;

// The cap goes fourth, between position and normal; OrientTriangles reads the floats back by these
// offsets.
void Vertex(MeshData& m, float x, float y, float z, float nx, float ny, float nz, float cap = 0) {
  for (float v : {x, y, z, cap, nx, ny, nz}) m.vertices.push_back(v);
}
void Tri(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  m.indices.push_back(a);
  m.indices.push_back(b);
  m.indices.push_back(c);
}
// The index the next vertex will get. Builders take it before adding vertices, as the base for
// their own indices.
uint32_t Count(const MeshData& m) { return static_cast<uint32_t>(m.vertices.size() / kVertexFloats); }

void Box(MeshData& m) {
  struct Face { float n[3], u[3], v[3]; };
  const Face faces[6] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                         {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                         {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
  for (const Face& f : faces) {
    // Four fresh vertices per face, since a corner shared by three faces needs three different
    // normals: 24 vertices and 36 indices in all.
    uint32_t b = Count(m);
    for (int i = 0; i < 4; ++i) {
      // The corners go round the face as (-,-), (+,-), (+,+), (-,+), so 0-1-2 and 0-2-3 split it
      // along one diagonal.
      float su = (i == 1 || i == 2) ? 0.5f : -0.5f, sv = (i >= 2) ? 0.5f : -0.5f;
      float p[3];
      for (int k = 0; k < 3; ++k) p[k] = f.n[k] * 0.5f + f.u[k] * su + f.v[k] * sv;
      Vertex(m, p[0], p[1], p[2], f.n[0], f.n[1], f.n[2]);
    }
    Tri(m, b, b + 1, b + 2);
    Tri(m, b, b + 2, b + 3);
  }
}

// Rings from the top pole to the bottom one. Each ring repeats its first point at the end, so 18
// slices and 12 stacks give 13 rings of 19 vertices, 247 in all.
void Sphere(MeshData& m, int slices, int stacks) {
  uint32_t b = Count(m);
  for (int j = 0; j <= stacks; ++j) {
    float phi = kPiF * j / stacks;
    for (int i = 0; i <= slices; ++i) {
      float th = 2 * kPiF * i / slices;
      float x = std::sin(phi) * std::cos(th), y = std::cos(phi), z = std::sin(phi) * std::sin(th);
      Vertex(m, x * 0.5f, y * 0.5f, z * 0.5f, x, y, z);
    }
  }
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      // Vertex c lies one ring below a, at the same angle.
      uint32_t a = b + j * (slices + 1) + i, c = a + slices + 1;
      Tri(m, a, c, a + 1);
      Tri(m, a + 1, c, c + 1);
    }
}

// A sphere cut at its equator, each half marked as a cap; the equator ring is doubled so the
// band between the halves becomes the capsule's straight body.
void Capsule(MeshData& m, int slices, int stacks) {
  // Rounded up, so an odd stack count still gives both halves the same number of rings: 12 stacks
  // make 6 steps and 7 rows a half.
  const int half = (stacks + 1) / 2;
  uint32_t b = Count(m);
  int rows = 0;
  for (int side = 1; side >= -1; side -= 2)
    for (int j = 0; j <= half; ++j, ++rows) {
      float phi = side > 0 ? kPiF * 0.5f * j / half : kPiF * 0.5f + kPiF * 0.5f * j / half;
      for (int i = 0; i <= slices; ++i) {
        float th = 2 * kPiF * i / slices;
        float x = std::sin(phi) * std::cos(th), y = std::cos(phi), z = std::sin(phi) * std::sin(th);
        Vertex(m, x * 0.5f, y * 0.5f, z * 0.5f, x, y, z, static_cast<float>(side));
      }
    }
  // Joins rows across the two halves as well: with 12 stacks, rows 6 and 7 are the two equator
  // rings, at the same place but with opposite caps.
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i < slices; ++i) {
      uint32_t a = b + j * (slices + 1) + i, c = a + slices + 1;
      Tri(m, a, c, a + 1);
      Tri(m, a + 1, c, c + 1);
    }
}

// A tube from y = -0.5 to 0.5 with top radius rt and bottom radius rb, with caps.
void Tube(MeshData& m, float rb, float rt, int slices) {
  uint32_t b = Count(m);
  float slope = (rb - rt);  // normal tilt for a cone
  for (int i = 0; i <= slices; ++i) {
    float th = 2 * kPiF * i / slices, c = std::cos(th), s = std::sin(th);
    float len = std::sqrt(1 + slope * slope);
    // The tube is 1 high, so (1, slope) is perpendicular to its side. A cone from 0.5 to 0 has
    // slope 0.5 and length 1.118, giving 0.894 outwards and 0.447 up.
    Vertex(m, c * rb, -0.5f, s * rb, c / len, slope / len, s / len);
    Vertex(m, c * rt, 0.5f, s * rt, c / len, slope / len, s / len);
  }
  for (int i = 0; i < slices; ++i) {
    // Bottom and top vertices alternate: a is at the bottom, a + 1 above it, a + 2 the next one at
    // the bottom.
    uint32_t a = b + 2 * i;
    Tri(m, a, a + 1, a + 2);
    Tri(m, a + 1, a + 3, a + 2);
  }
  for (int cap = 0; cap < 2; ++cap) {
    float r = cap ? rt : rb, y = cap ? 0.5f : -0.5f, ny = cap ? 1.0f : -1.0f;
    // The tip of a cone has no radius and so needs no cap.
    if (r <= 0) continue;
    uint32_t centre = Count(m);
    Vertex(m, 0, y, 0, 0, ny, 0);
    for (int i = 0; i <= slices; ++i) {
      float th = 2 * kPiF * i / slices;
      Vertex(m, std::cos(th) * r, y, std::sin(th) * r, 0, ny, 0);
    }
    for (int i = 0; i < slices; ++i) Tri(m, centre, centre + 1 + i, centre + 2 + i);
  }
}

void Plane(MeshData& m) {
  Vertex(m, -0.5f, 0, -0.5f, 0, 1, 0);
  Vertex(m, 0.5f, 0, -0.5f, 0, 1, 0);
  Vertex(m, 0.5f, 0, 0.5f, 0, 1, 0);
  Vertex(m, -0.5f, 0, 0.5f, 0, 1, 0);
  // These indices are absolute, so the mesh must be empty when this runs.
  Tri(m, 0, 1, 2);
  Tri(m, 0, 2, 3);
}

// Every triangle wound counter-clockwise seen from outside (along its vertices' normals), so
// back faces can be culled.
void OrientTriangles(MeshData& m) {
  // Caps pulled apart as a capsule draws them, so its body band is not degenerate here.
  auto at = [&](uint32_t i, int k) {
    const float* v = &m.vertices[i * kVertexFloats];
    // Components 0 to 2 are the position, 3 to 5 the normal; the + 1 steps over the cap.
    return k < 3 ? v[k] + (k == 1 ? v[3] * 0.5f : 0.0f) : v[k + 1];
  };
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    float e1[3], e2[3], n[3];
    for (int k = 0; k < 3; ++k) {
      e1[k] = at(b, k) - at(a, k);
      e2[k] = at(c, k) - at(a, k);
      n[k] = at(a, 3 + k) + at(b, 3 + k) + at(c, 3 + k);
    }
    float cx = e1[1] * e2[2] - e1[2] * e2[1], cy = e1[2] * e2[0] - e1[0] * e2[2], cz = e1[0] * e2[1] - e1[1] * e2[0];
    // Only the sign counts, so the summed normals need no scaling. Swapping two indices reverses
    // the winding; a triangle without area gives 0 and stays as it is.
    if (cx * n[0] + cy * n[1] + cz * n[2] < 0) std::swap(m.indices[t + 1], m.indices[t + 2]);
  }
}
}  // namespace

MeshData BuildPrimitive(PrimitiveKind kind, int detail) {
  MeshData m;
  const int slices[kDetailLevels] = {18, 10, 7, 4}, stacks[kDetailLevels] = {12, 6, 4, 2};
  const int sides[kDetailLevels] = {24, 14, 8, 6};
  // Clamped before it indexes the tables: -1 becomes 0 and 9 becomes 3.
  detail = detail < 0 ? 0 : detail >= kDetailLevels ? kDetailLevels - 1 : detail;
  switch (kind) {
    case PrimitiveKind::Box: Box(m); break;
    case PrimitiveKind::Sphere: Sphere(m, slices[detail], stacks[detail]); break;
    case PrimitiveKind::Capsule: Capsule(m, slices[detail], stacks[detail]); break;
    case PrimitiveKind::Cylinder: Tube(m, 0.5f, 0.5f, sides[detail]); break;
    case PrimitiveKind::Cone: Tube(m, 0.5f, 0.0f, sides[detail]); break;
    case PrimitiveKind::Plane: Plane(m); break;
  }
  OrientTriangles(m);
  return m;
}
