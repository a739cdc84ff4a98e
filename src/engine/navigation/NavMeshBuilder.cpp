#include "engine/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/navigation/NavBakeCache.h"

namespace {
// Owns Recast's intermediate results for the span of one build.
struct RecastScratch {
  // Each stage reads the one before: solid, compact field, contours, polygons. The destructor
  // frees all four on whichever return BuildTile takes.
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
    // Bit 0 of i picks the side along axes[0], bit 1 along axes[1], bit 2 along axes[2]: corner 5
    // (binary 101) is +x, -y, +z.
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
      // Splits the quad into a fan from its first corner: {0, 2, 6, 4} gives 0-2-6 and 0-6-4.
      int a = f[0], b = f[1 + t], c = f[2 + t];
      Vec3 n = Vec3::Cross(corner(b) - corner(a), corner(c) - corner(a));
      if (Vec3::Dot(n, outward) < 0) std::swap(b, c);
      tris.insert(tris.end(), {base + a, base + b, base + c});
      walkable.push_back(isWalkable);
    }
  }
}

// The query works on the mesh, so it is freed first.
NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

namespace {
// No data and an empty error mean a tile without any surface, which is not a failure. Whoever
// holds the result must free data until a mesh takes it over.
struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  int polys = 0;
  std::string error;
};

// One tile of the surface, built on its own with a border of cells around it so that erosion and
// regions see across the tile's edges.
TileResult BuildTile(const NavBuildInput& input, const std::vector<unsigned char>& areas, rcConfig cfg, int tx, int ty,
                     const float* origin, int tileCells, const NavBuildSettings& s) {
  TileResult out;
  rcContext ctx(false);
  const float tileWorld = static_cast<float>(tileCells) * cfg.cs;
  const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = origin[0] + static_cast<float>(tx) * tileWorld - pad;
  cfg.bmin[2] = origin[2] + static_cast<float>(ty) * tileWorld - pad;
  cfg.bmax[0] = origin[0] + static_cast<float>(tx + 1) * tileWorld + pad;
  cfg.bmax[2] = origin[2] + static_cast<float>(ty + 1) * tileWorld + pad;
  cfg.width = cfg.height = tileCells + cfg.borderSize * 2;

  // Only the triangles that reach into this tile.
  std::vector<int> tris;
  std::vector<unsigned char> tileAreas;
  const int nt = static_cast<int>(input.tris.size() / 3);
  for (int t = 0; t < nt; ++t) {
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const float* v = &input.verts[static_cast<size_t>(input.tris[static_cast<size_t>(t * 3 + k)]) * 3];
      lo[0] = std::min(lo[0], v[0]), hi[0] = std::max(hi[0], v[0]);
      lo[1] = std::min(lo[1], v[2]), hi[1] = std::max(hi[1], v[2]);
    }
    // The bounds include the border, so a triangle that reaches only the border is kept too. Its
    // indices still point into the full vertex array, which is why the rasteriser gets every
    // vertex.
    if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
    tris.insert(tris.end(), &input.tris[static_cast<size_t>(t) * 3], &input.tris[static_cast<size_t>(t) * 3] + 3);
    tileAreas.push_back(areas[static_cast<size_t>(t)]);
  }
  if (tris.empty()) return out;

  RecastScratch r;
  const int nv = static_cast<int>(input.verts.size() / 3);
  if (!rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, input.verts.data(), nv, tris.data(), tileAreas.data(), static_cast<int>(tileAreas.size()),
                            *r.solid, cfg.walkableClimb)) {
    out.error = "rasterising the colliders failed";
    return out;
  }
  // No ledge filter: the fields are flat, and eroding by the agent radius already keeps agents
  // off the floor's edges.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
  // Runs after the obstacle filter, because that one may make low spans walkable again and those
  // need the same headroom test.
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) ||
      !rcBuildRegionsMonotone(&ctx, *r.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea) ||
      !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours) ||
      !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.poly)) {
    out.error = "Recast could not build the surface";
    return out;
  }
  if (r.poly->npolys == 0) return out;
  // Detour's default filter passes a polygon only if it has some flag set, so flag 0 keeps it out
  // of queries made with that filter.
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
  params.tileX = tx;
  params.tileY = ty;
  // These bounds come from the polygon mesh, where Recast has already taken the border off, so
  // neighbouring tiles meet at their edges instead of overlapping.
  rcVcopy(params.bmin, r.poly->bmin);
  rcVcopy(params.bmax, r.poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    out.error = "Detour could not pack a tile";
    return out;
  }
  out.polys = r.poly->npolys;
  return out;
}

int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// A kept bake's tiles as the mesh takes them (it frees their data with dtFree), and back.
void FromBaked(const std::vector<BakedTile>& baked, std::vector<TileResult>& results) {
  for (size_t i = 0; i < results.size(); ++i) {
    const BakedTile& t = baked[i];
    TileResult& r = results[i];
    r.polys = t.polys;
    r.error = t.error;
    r.size = static_cast<int>(t.bytes.size());
    if (t.bytes.empty()) continue;
    r.data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(t.bytes.size()), DT_ALLOC_PERM));
    std::memcpy(r.data, t.bytes.data(), t.bytes.size());
  }
}

std::vector<BakedTile> ToBaked(const std::vector<TileResult>& results) {
  std::vector<BakedTile> baked;
  for (const TileResult& r : results) {
    BakedTile t;
    t.polys = r.polys;
    t.error = r.error;
    if (r.data) t.bytes.assign(r.data, r.data + r.size);
    baked.push_back(std::move(t));
  }
  return baked;
}

int Log2(int v) {
  int b = 0;
  while ((1 << b) < v) ++b;
  return b;
}
}  // namespace

std::string NavBakeKey(const NavBuildInput& input, const NavBuildSettings& s) {
  std::string key;
  auto put = [&key](const void* p, size_t n) { key.append(static_cast<const char*>(p), n); };
  const size_t counts[3] = {input.verts.size(), input.tris.size(), input.walkable.size()};
  put(counts, sizeof counts);
  put(input.verts.data(), input.verts.size() * sizeof(float));
  put(input.tris.data(), input.tris.size() * sizeof(int));
  for (bool w : input.walkable) key.push_back(w ? '1' : '0');
  const float bounds[6] = {input.walkableBounds.Min.x, input.walkableBounds.Min.y, input.walkableBounds.Min.z,
                           input.walkableBounds.Max.x, input.walkableBounds.Max.y, input.walkableBounds.Max.z};
  put(bounds, sizeof bounds);
  const float settings[6] = {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.maxSlope, s.stepHeight};
  put(settings, sizeof settings);
  return key;
}

std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavBuildSettings& s, std::string& error) {
  if (!input.hasWalkable || input.tris.empty()) {
    error = "no walkable collider to build on";
    return nullptr;
  }
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !std::isfinite(s.cellSize) || !std::isfinite(s.cellHeight)) {
    error = "the cell size and cell height must be above 0";
    return nullptr;
  }
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.stepHeight / cfg.ch)));
  cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  cfg.borderSize = cfg.walkableRadius + 3;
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
  // A grid past the bound would take minutes and gigabytes (or overflow): refused, not tried.
  const double cellsX = std::ceil((static_cast<double>(b.Max.x) - b.Min.x) / cfg.cs);
  const double cellsZ = std::ceil((static_cast<double>(b.Max.z) - b.Min.z) / cfg.cs);
  if (!(cellsX * cellsZ <= static_cast<double>(kMaxNavGridCells))) {
    char why[256];
    std::snprintf(why, sizeof why,
                  "the surface would be a grid of %.0f x %.0f cells (cell size %g over %g x %g units), more than "
                  "the %lld cells a surface may have: raise CellSize",
                  cellsX, cellsZ, static_cast<double>(cfg.cs), static_cast<double>(b.Max.x - b.Min.x),
                  static_cast<double>(b.Max.z - b.Min.z), kMaxNavGridCells);
    error = why;
    return nullptr;
  }
  int gridW = 0, gridH = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridW, &gridH);

  const int nv = static_cast<int>(input.verts.size() / 3);
  const int nt = static_cast<int>(input.tris.size() / 3);
  std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
  for (int t = 0; t < nt; ++t) {
    if (!input.walkable[static_cast<size_t>(t)]) continue;
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, input.verts.data(), nv, &input.tris[static_cast<size_t>(t) * 3], 1,
                            &areas[static_cast<size_t>(t)]);
  }

  // Tiles are built side by side on all cores and joined in one Detour mesh.
  constexpr int kTileCells = 128;
  const int tilesX = (gridW + kTileCells - 1) / kTileCells, tilesY = (gridH + kTileCells - 1) / kTileCells;
  const int tileCount = tilesX * tilesY;
  std::vector<TileResult> results(static_cast<size_t>(tileCount));
  // A level played again (a retry, a scene that comes round again, the next run) bakes the same
  // triangles: its tiles come from the bake cache, byte for byte what Recast made of them the
  // first time.
  const std::string key = NavBakeKey(input, s);
  std::vector<BakedTile> kept;
  if (NavBakeCache::Take(key, kept) && kept.size() == results.size()) {
    FromBaked(kept, results);
  } else {
    std::atomic<int> next{0};
    auto work = [&] {
      for (int i = next++; i < tileCount; i = next++)
        results[static_cast<size_t>(i)] = BuildTile(input, areas, cfg, i % tilesX, i / tilesX, cfg.bmin, kTileCells, s);
    };
    int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(tileCount, 16));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    NavBakeCache::Keep(key, ToBaked(results));
  }

  int tileBits = std::min(Log2(NextPow2(tileCount)), 14);
  dtNavMeshParams meshParams{};
  rcVcopy(meshParams.orig, cfg.bmin);
  meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(kTileCells) * cfg.cs;
  meshParams.maxTiles = 1 << tileBits;
  meshParams.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (dtStatusFailed(mesh->init(&meshParams))) {
    dtFreeNavMesh(mesh);
    for (auto& r : results) dtFree(r.data);
    error = "Detour could not make the mesh";
    return nullptr;
  }
  int polys = 0;
  for (auto& r : results) {
    if (!r.error.empty()) error = r.error;
    if (!r.data) continue;
    if (dtStatusFailed(mesh->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(r.data);
      error = "Detour could not add a tile";
      continue;
    }
    polys += r.polys;
  }
  if (polys == 0) {
    dtFreeNavMesh(mesh);
    if (error.empty()) error = "no walkable area is left after carving out obstacles and the agent's clearance";
    return nullptr;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (dtStatusFailed(query->init(mesh, 4096))) {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    error = "Detour could not make a query object";
    return nullptr;
  }
  Bounds built{{cfg.bmin[0], cfg.bmin[1], cfg.bmin[2]}, {cfg.bmax[0], cfg.bmax[1], cfg.bmax[2]}};
  return std::make_unique<NavMeshData>(mesh, query, built, polys);
}
