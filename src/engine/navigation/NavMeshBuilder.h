#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/physics/Bounds.h"

class dtNavMesh;
class dtNavMeshQuery;

// Triangles for one build: walkable ones (their upward faces become the surface) and obstacle
// ones (carved out), in world space with +y up.
struct NavBuildInput {
  std::vector<float> verts;  // x, y, z per vertex
  std::vector<int> tris;     // three vertex indices per triangle
  std::vector<bool> walkable;  // per triangle
  Bounds walkableBounds;     // the area the surface may cover
  bool hasWalkable = false;

  void AddBox(Vec3 center, const Vec3 axes[3], Vec3 halfExtents, bool isWalkable);
};

struct NavBuildSettings {
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float maxSlope = 45.0f;
  float stepHeight = 0.4f;
};

// A built surface: Detour's mesh and a query object on it.
class NavMeshData {
 public:
  NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query, Bounds bounds, int polygons)
      : _mesh(mesh), _query(query), _bounds(bounds), _polygons(polygons) {}
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* Mesh() const { return _mesh; }
  dtNavMeshQuery* Query() const { return _query; }
  Bounds BuiltBounds() const { return _bounds; }
  int PolygonCount() const { return _polygons; }

 private:
  dtNavMesh* _mesh;
  dtNavMeshQuery* _query;
  Bounds _bounds;
  int _polygons;
};

// Cells a surface's grid may have (horizontal cells across its walkable bounds): a level's field
// at its cell size has a few hundred thousand.
inline constexpr long long kMaxNavGridCells = 4LL * 1024 * 1024;

// Runs Recast over the input and hands the result to Detour. Returns none and sets `error` when
// no surface comes out of it, or when its grid would be larger than kMaxNavGridCells.
std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavBuildSettings& settings, std::string& error);
// Everything a bake reads, as bytes: two bakes with the same key make the same tiles (the bake
// cache's key).
std::string NavBakeKey(const NavBuildInput& input, const NavBuildSettings& settings);

// Polygon flags and the query filter that every navigation query uses.
inline constexpr unsigned short kWalkFlag = 1;
