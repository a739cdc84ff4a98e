#include "engine/navigation/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Owns Recast's intermediate results for the span of one build.
struct RecastScratch {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* poly = rcAllocPolyMesh();
  ~RecastScratch() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(poly);
  }
};
}  // namespace

void NavBuildInput::AddBox(Vec3 center, const Vec3 axes[3], Vec3 halfExtents, bool isWalkable) {
  int base = static_cast<int>(verts.size() / 3);
  for (int i = 0; i < 8; ++i) {
    Vec3 p = center + axes[0] * (i & 1 ? halfExtents.x : -halfExtents.x) + axes[1] * (i & 2 ? halfExtents.y : -halfExtents.y) +
             axes[2] * (i & 4 ? halfExtents.z : -halfExtents.z);
    verts.insert(verts.end(), {p.x, p.y, p.z});
  }
  // Faces by corner bits; each is wound so that its normal points out of the box, since Recast
  // marks a triangle walkable only when (v1 - v0) x (v2 - v0) points up.
  // Order: -x, +x, -y, +y, -z, +z.
  static const int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  auto corner = [&](int i) {
    const float* v = &verts[static_cast<size_t>(base + i) * 3];
    return Vec3{v[0], v[1], v[2]};
  };
  for (int face = 0; face < 6; ++face) {
    const int* f = kFaces[face];
    // From the face's axis, not its offset, so that flat boxes get an upward top face too.
    Vec3 outward = axes[face / 2] * (face % 2 ? 1.0f : -1.0f);
    for (int t = 0; t < 2; ++t) {
      int a = f[0], b = f[1 + t], c = f[2 + t];
      Vec3 n = Vec3::Cross(corner(b) - corner(a), corner(c) - corner(a));
      if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
      tris.insert(tris.end(), {base + a, base + b, base + c});
      walkable.push_back(isWalkable);
    }
  }
}

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavBuildSettings& s, std::string& error) {
  if (!input.hasWalkable || input.tris.empty()) {
    error = "no walkable collider to build on";
    return nullptr;
  }
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = std::max(s.cellSize, 0.01f);
  cfg.ch = std::max(s.cellHeight, 0.01f);
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.stepHeight / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  Bounds b = input.walkableBounds;
  // Room above the floor for the agent; taller obstacles are cut off there and still block.
  b.Min -= Vec3{cfg.cs, 1.0f, cfg.cs};
  b.Max += Vec3{cfg.cs, s.agentHeight + 1.0f, cfg.cs};
  cfg.bmin[0] = b.Min.x, cfg.bmin[1] = b.Min.y, cfg.bmin[2] = b.Min.z;
  cfg.bmax[0] = b.Max.x, cfg.bmax[1] = b.Max.y, cfg.bmax[2] = b.Max.z;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  RecastScratch r;
  if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return nullptr;
  }
  const int nv = static_cast<int>(input.verts.size() / 3);
  const int nt = static_cast<int>(input.tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  for (int t = 0; t < nt; ++t) {
    if (!input.walkable[static_cast<size_t>(t)]) continue;
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.verts.data(), nv, &input.tris[static_cast<size_t>(t) * 3], 1,
                            &areas[static_cast<size_t>(t)]);
  }
  if (!rcRasterizeTriangles(&ctx, input.verts.data(), nv, input.tris.data(), areas.data(), nt, *r.solid, cfg.walkableClimb)) {
    error = "rasterising the colliders failed";
    return nullptr;
  }
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) ||
      !rcBuildRegionsMonotone(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.poly)) {
    error = "Recast could not build the surface";
    return nullptr;
  }
  if (r.poly->npolys == 0) {
    error = "no walkable area is left after carving out obstacles and the agent's clearance";
    return nullptr;
  }
  for (int i = 0; i < r.poly->npolys; ++i) r.poly->flags[i] = r.poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = r.poly->verts;
  params.vertCount = r.poly->nverts;
  params.polys = r.poly->polys;
  params.polyAreas = r.poly->areas;
  params.polyFlags = r.poly->flags;
  params.polyCount = r.poly->npolys;
  params.nvp = r.poly->nvp;
  // No detail mesh: Detour fans the polygons, which is exact for the flat fields of the levels
  // (the packaged detail builder crashed here with height sampling switched off).
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.stepHeight;
  rcVcopy(params.bmin, r.poly->bmin);
  rcVcopy(params.bmax, r.poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "Detour could not pack the surface (too many vertices for one tile?)";
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);
    dtFreeNavMesh(mesh);
    error = "Detour could not load the surface";
    return nullptr;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (dtStatusFailed(query->init(mesh, 4096))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    error = "Detour could not make a query object";
    return nullptr;
  }
  Bounds built{{r.poly->bmin[0], r.poly->bmin[1], r.poly->bmin[2]}, {r.poly->bmax[0], r.poly->bmax[1], r.poly->bmax[2]}};
  return std::make_unique<NavMeshData>(mesh, query, built, r.poly->npolys);
}
