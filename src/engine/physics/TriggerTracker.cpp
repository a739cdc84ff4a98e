#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Proxies.h"

namespace {
struct Obb {
  Vec3 c;
  Vec3 u[3];
  float e[3];
};
Obb ToObb(const WorldShape& s) {
  return {s.position,
          {s.rotation * Vec3::Right(), s.rotation * Vec3::Up(), s.rotation * Vec3::Forward()},
          {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z}};
}

// Separating-axis test of two oriented boxes (Ericson, Real-Time Collision Detection 4.4.1).
bool BoxBox(const WorldShape& sa, const WorldShape& sb) {
  Obb a = ToObb(sa), b = ToObb(sb);
  const float eps = 1e-6f;
  float R[3][3], AbsR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      R[i][j] = Vec3::Dot(a.u[i], b.u[j]);
      AbsR[i][j] = std::fabs(R[i][j]) + eps;
    }
  Vec3 tw = b.c - a.c;
  float t[3] = {Vec3::Dot(tw, a.u[0]), Vec3::Dot(tw, a.u[1]), Vec3::Dot(tw, a.u[2])};
  float ra, rb;
  for (int i = 0; i < 3; ++i) {
    ra = a.e[i];
    rb = b.e[0] * AbsR[i][0] + b.e[1] * AbsR[i][1] + b.e[2] * AbsR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    ra = a.e[0] * AbsR[0][i] + a.e[1] * AbsR[1][i] + a.e[2] * AbsR[2][i];
    rb = b.e[i];
    if (std::fabs(t[0] * R[0][i] + t[1] * R[1][i] + t[2] * R[2][i]) > ra + rb) return false;
  }
  for (int i = 0; i < 3; ++i) {
    int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      ra = a.e[i1] * AbsR[i2][j] + a.e[i2] * AbsR[i1][j];
      rb = b.e[j1] * AbsR[i][j2] + b.e[j2] * AbsR[i][j1];
      if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

// No point of the segment comes within radius of the box, by a margin far above rounding: in the
// box's frame every point of the segment lies inside the segment's bounds, so the gap between
// those bounds and the box is a lower bound on each distance the search below would measure.
// Used only to skip a search that could not touch; a near miss still goes to the search.
bool ClearlyApart(Vec3 p, Vec3 q, float radius, const WorldShape& box) {
  const Quat& r = box.rotation;
  if (std::fabs(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w - 1.0f) > 1e-4f) return false;
  const Quat inv = r.Inverse();
  const Vec3 a = inv * (p - box.position), b = inv * (q - box.position);
  const float lo[3] = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
  const float hi[3] = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
  const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
  float gap2 = 0;
  for (int k = 0; k < 3; ++k) {
    const float gap = std::max({lo[k] - half[k], -half[k] - hi[k], 0.0f});
    gap2 += gap * gap;
  }
  const float margin = radius + 0.01f;
  return gap2 > margin * margin;
}

// Segment against a box: the distance from the box is convex along the segment, so a ternary
// search finds its minimum.
bool SegmentBox(Vec3 p, Vec3 q, float radius, const WorldShape& box) {
  auto dist2 = [&](float t) {
    Vec3 x = Vec3::LerpUnclamped(p, q, t);
    return (ShapeClosestPoint(box, x) - x).SqrMagnitude();
  };
  // An end already touching settles it (a unit standing on the floor) without the search.
  const float reach = radius * radius + 1e-6f;
  if (dist2(0) <= reach || dist2(1) <= reach) return true;
  if (ClearlyApart(p, q, radius, box)) return false;
  float lo = 0, hi = 1;
  for (int i = 0; i < 30 && hi - lo > 1e-5f; ++i) {
    float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
    if (dist2(m1) <= dist2(m2))
      hi = m2;
    else
      lo = m1;
  }
  return dist2((lo + hi) * 0.5f) <= reach;
}

bool IsRound(const WorldShape& s) { return s.kind != ColliderShape::Kind::Box; }

WorldShape Lerp(const WorldShape& from, const WorldShape& to, float t) {
  WorldShape s = to;
  s.position = Vec3::LerpUnclamped(from.position, to.position, t);
  s.rotation = Quat::Nlerp(from.rotation, to.rotation, t);
  return s;
}

Bounds Swept(const ColliderProxy& p) {
  Bounds b = p.previousBounds;
  b.Encapsulate(p.bounds);
  return b;
}

// Touched anywhere along both paths this step, sampled at steps of at most half the smaller shape.
bool TouchedDuringStep(const ColliderProxy& a, const ColliderProxy& b, bool& atEnd) {
  atEnd = ShapesOverlap(a.world, b.world);
  if (atEnd) return true;
  float move = std::max((a.world.position - a.previous.position).Magnitude(),
                        (b.world.position - b.previous.position).Magnitude());
  float step = std::max(0.5f * std::min(a.world.SmallestHalfSize(), b.world.SmallestHalfSize()), 0.02f);
  int n = std::min(256, static_cast<int>(std::ceil(move / step)));
  for (int i = 1; i < n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    if (ShapesOverlap(Lerp(a.previous, a.world, t), Lerp(b.previous, b.world, t))) return true;
  }
  return false;
}
}  // namespace

bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
  if (a.kind == ColliderShape::Kind::Box && b.kind == ColliderShape::Kind::Box) return BoxBox(a, b);
  if (IsRound(a) && IsRound(b)) {
    Vec3 a0, a1, b0, b1;
    a.Segment(a0, a1);
    b.Segment(b0, b1);
    float r = a.radius + b.radius;
    return SegmentSegmentDistanceSq(a0, a1, b0, b1) <= r * r + 1e-6f;
  }
  const WorldShape& round = IsRound(a) ? a : b;
  const WorldShape& box = IsRound(a) ? b : a;
  Vec3 p, q;
  round.Segment(p, q);
  return SegmentBox(p, q, round.radius, box);
}

void TriggerTracker::Step(const std::vector<std::unique_ptr<ColliderProxy>>& colliders, std::vector<Entry>& entered) {
  FindCandidates(colliders);
  _nextByIndex.clear();
  for (auto [ti, ci] : _candidates) {
    ColliderProxy* t = colliders[ti].get();
    ColliderProxy* c = colliders[ci].get();
    bool atEnd = false;
    if (!TouchedDuringStep(*t, *c, atEnd)) continue;
    Pair key{std::min(t->serial, c->serial), std::max(t->serial, c->serial)};
    if (atEnd) _nextByIndex.push_back({std::min(ti, ci), std::max(ti, ci)});
    if (!std::binary_search(_touching.begin(), _touching.end(), key))
      entered.push_back({t->collider, t->serial, t->objectId, c->collider, c->serial, c->objectId});
  }
  // Serials rise with the list index (registration order), so pairs ordered by index are ordered
  // by serial too; each pair comes up once.
  OrderByRow(_nextByIndex, colliders.size());
  _next.clear();
  for (auto [a, b] : _nextByIndex) _next.push_back({colliders[a]->serial, colliders[b]->serial});
  _touching.swap(_next);
}

void TriggerTracker::OrderByRow(std::vector<IndexPair>& pairs, size_t rows) {
  if (pairs.size() < 2) return;
  // Placed by counting on the first index; the few pairs of a row are then sorted in place.
  _rowStart.assign(rows + 1, 0);
  for (auto [row, other] : pairs) ++_rowStart[row + 1];
  for (size_t i = 0; i < rows; ++i) _rowStart[i + 1] += _rowStart[i];
  _ordered.resize(pairs.size());
  _rowFill.assign(_rowStart.begin(), _rowStart.end() - 1);
  for (IndexPair pair : pairs) _ordered[_rowFill[pair.first]++] = pair;
  for (size_t i = 0; i < rows; ++i)
    if (_rowStart[i + 1] - _rowStart[i] > 1) std::sort(_ordered.begin() + _rowStart[i], _ordered.begin() + _rowStart[i + 1]);
  pairs.swap(_ordered);
}

void TriggerTracker::FindCandidates(const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
  _candidates.clear();
  const size_t n = colliders.size();
  _swept.resize(n);
  bool anyTrigger = false;
  for (size_t i = 0; i < n; ++i) {
    _swept[i] = Swept(*colliders[i]);
    anyTrigger = anyTrigger || colliders[i]->isTrigger;
  }
  if (!anyTrigger) return;

  // Sweep and prune along the axis the colliders spread over most, so a crowd costs its near
  // neighbours rather than every pair there is.
  double sum[3] = {0, 0, 0}, sumSq[3] = {0, 0, 0};
  for (const Bounds& b : _swept) {
    Vec3 c = b.Center();
    for (int k = 0; k < 3; ++k) {
      double v = k == 0 ? c.x : k == 1 ? c.y : c.z;
      sum[k] += v;
      sumSq[k] += v * v;
    }
  }
  int axis = 0;
  double widest = -1;
  for (int k = 0; k < 3; ++k) {
    double spread = sumSq[k] - sum[k] * sum[k] / static_cast<double>(n);
    if (spread > widest) widest = spread, axis = k;
  }
  auto along = [axis](Vec3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  _sweep.resize(n);
  for (size_t i = 0; i < n; ++i) {
    float low = along(_swept[i].Min), high = along(_swept[i].Max);
    // A pose gone non-finite spans everything, so the sort stays ordered and the shape test decides.
    if (!(low <= high)) low = -std::numeric_limits<float>::infinity(), high = std::numeric_limits<float>::infinity();
    _sweep[i] = {low, high, static_cast<uint32_t>(i), colliders[i]->isTrigger, colliders[i]->body};
  }
  std::sort(_sweep.begin(), _sweep.end(), [](const Span& a, const Span& b) { return a.low < b.low || (a.low == b.low && a.index < b.index); });

  for (size_t a = 0; a < n; ++a) {
    const Span& sa = _sweep[a];
    for (size_t b = a + 1; b < n && _sweep[b].low <= sa.high; ++b) {
      const Span& p = sa;
      const Span& q = _sweep[b];
      uint32_t i = p.index, j = q.index;
      if (!p.trigger && !q.trigger) continue;
      if (!p.body && !q.body) continue;          // two static colliders never report
      if (p.body && p.body == q.body) continue;  // parts of one body do not touch themselves
      if (!_swept[i].Intersects(_swept[j])) continue;
      // Kept as (trigger, other); two triggers meet once, the earlier registered as the trigger.
      if (p.trigger && q.trigger)
        _candidates.push_back({std::min(i, j), std::max(i, j)});
      else if (p.trigger)
        _candidates.push_back({i, j});
      else
        _candidates.push_back({j, i});
    }
  }
  // Reported in registration order: trigger by trigger, and each one's others in turn.
  OrderByRow(_candidates, n);
}
