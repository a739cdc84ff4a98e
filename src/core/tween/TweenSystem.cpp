#include "core/tween/TweenSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>

#include "core/scene/Runtime.h"
#include "core/scene/SceneObject.h"
#include "core/tween/Punch.h"

namespace {
// Process-wide, so a handle from one runtime never matches a slot of another.
uint64_t g_lastSerial = 0;

// Brings an angle into -180..180, both ends included. fmod keeps the sign and leaves less than a
// full turn, so one correction is enough: -340 becomes 20.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

TweenValue Lerp(const TweenValue& start, const TweenValue& change, float e) {
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = start.v[i] + change.v[i] * e;
  return out;
}

TweenValue Minus(const TweenValue& a, const TweenValue& b) {
  TweenValue out;
  for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] - b.v[i];
  return out;
}

bool IsPunch(TweenKind k) { return k == TweenKind::Punch || k == TweenKind::PunchScale; }
}  // namespace

TweenSystem::~TweenSystem() = default;

// Takes a freed slot before growing the pool. Compact has already reset such a slot, so only the
// identity, kind and duration are set here. A negative, NaN or infinite duration becomes 0.
TweenRecord& TweenSystem::Create(TweenKind kind, float duration) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    if (_size == _chunks.size() * kChunkSize) _chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    index = _size++;
  }
  TweenRecord& r = At(index);
  r.serial = ++g_lastSerial;
  r.index = index;
  r.kind = kind;
  r.duration = duration > 0 && std::isfinite(duration) ? duration : 0.0f;
  _active.push_back(index);
  ++_live;
  return r;
}

Tween TweenSystem::HandleOf(const TweenRecord& r) const { return Tween(r.index, r.serial); }

// A tween with neither link nor object is never gone by this test. Liveness is asked by id, so the
// object pointer is not followed.
bool TweenSystem::TargetsGone(const TweenRecord& r) const {
  if (!r.link.IsNone() && !ObjectTable::IsAlive(r.link)) return true;
  return r.object && !ObjectTable::IsAlive(r.target);
}

TweenRecord* TweenSystem::Resolve(const Tween& handle) {
  // The index is checked before At, because a handle from another runtime may lie beyond this
  // pool. The serial then rejects a handle whose slot has been reused.
  if (handle.IsNone() || handle.Index() >= _size) return nullptr;
  TweenRecord& r = At(handle.Index());
  if (r.serial != handle.Serial() || r.dead) return nullptr;
  if (TargetsGone(r)) {
    MarkDead(r);
    return nullptr;
  }
  return &r;
}

// Safe to repeat: the early return keeps _live from being lowered twice for one tween. The
// callbacks stay in the record until Compact.
void TweenSystem::MarkDead(TweenRecord& r) {
  if (r.dead) return;
  r.dead = true;
  --_live;
}

void TweenSystem::Kill(const Tween& handle, bool complete) {
  TweenRecord* r = Resolve(handle);
  if (!r) return;
  if (!complete) {
    MarkDead(*r);
    return;
  }
  ++_depth;
  if (r->started || Begin(*r)) {
    // Completing skips any remaining delay and steps through the remaining cycles, so incremental
    // loops reach their full total. An endless tween (negative loops) ends with its current cycle.
    if (r->loops >= 0)
      while (r->cycle < r->loops - 1) NextCycle(*r);
    Finish(*r);
  }
  --_depth;
}

void TweenSystem::AdvanceTweens(float dt) {
  ++_phases;
  ++_depth;
  // By index up to the count at the start: tweens made meanwhile wait for the next phase.
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    TweenRecord& r = At(_active[i]);
    if (!r.dead) Step(r, dt);
  }
  --_depth;
  Compact();
}

// Taken when the old scene is gone, so that every tween the old scene made counts as its own,
// also those made after the frame's tween phase began (a completion callback that starts the next
// tween in the frame the load is due): left running, they would call into freed components.
void TweenSystem::SceneBuilding(int /*buildIndex*/) { _serialAtBuild = g_lastSerial; }

void TweenSystem::SceneLoaded(int /*buildIndex*/) {
  // Only tweens from before the load: the new scene's creation step may have started some.
  for (uint32_t index : _active) {
    TweenRecord& r = At(index);
    if (!r.dead && r.link.IsNone() && !r.object && r.serial <= _serialAtBuild) MarkDead(r);
  }
}

// Closes the gaps in place, so survivors keep their creation order and thus their update order:
// slots 5, 6, 7 with 5 dead become 6, 7, and 5 goes to the free list.
void TweenSystem::Compact() {
  if (_depth > 0 || _live == _active.size()) return;
  size_t w = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    const uint32_t index = _active[i];
    TweenRecord& r = At(index);
    if (r.dead) {
      r = TweenRecord{};  // drops the callbacks and what they hold
      _free.push_back(index);
    } else {
      _active[w++] = index;
    }
  }
  _active.resize(w);
}

void TweenSystem::Step(TweenRecord& r, float dt) {
  if (TargetsGone(r)) {
    MarkDead(r);
    return;
  }
  float t = dt;
  if (r.delayLeft > 0) {
    r.delayLeft -= t;
    if (r.delayLeft > 0) return;
    // Time beyond the delay counts towards the tween: 0.1 s left and a step of 0.25 s start it
    // with 0.15 s elapsed.
    t = -r.delayLeft;
    r.delayLeft = 0;
  }
  if (!r.started && !Begin(r)) return;
  r.elapsed += t;
  if (r.duration <= 0) {
    if (r.loops < 0) {
      Apply(r, 1.0f);  // an endless loop of no length holds its end value
      return;
    }
    while (r.cycle < r.loops - 1) NextCycle(r);
    Finish(r);
    return;
  }
  // A long step may cross several cycles without writing their end values. With duration 1, 3
  // loops and 2.5 s elapsed, two cycles pass and progress 0.5 of the third is written.
  while (r.elapsed >= r.duration) {
    if (r.loops >= 0 && r.cycle >= r.loops - 1) {
      Finish(r);
      return;
    }
    r.elapsed -= r.duration;
    NextCycle(r);
  }
  Apply(r, r.elapsed / r.duration);
}

// Runs once, after the delay, so the start value is the one current at that moment unless hasFrom
// supplies it. If a getter throws, the tween is reported, marked dead and false is returned, and
// callers must then leave it alone.
bool TweenSystem::Begin(TweenRecord& r) {
  r.started = true;
  try {
    switch (r.kind) {
      case TweenKind::Float:
        if (!r.hasFrom) r.start = TweenValue::Of(r.getFloat ? r.getFloat() : 0.0f);
        break;
      case TweenKind::Int:
        if (!r.hasFrom) r.start = TweenValue::Of(static_cast<float>(r.getInt ? r.getInt() : 0));
        break;
      case TweenKind::Vector:
      case TweenKind::Punch:
        if (!r.hasFrom) r.start = TweenValue::Of(r.getVec3 ? r.getVec3() : Vec3::Zero());
        break;
      case TweenKind::Colour:
        if (!r.hasFrom) r.start = TweenValue::Of(r.getColour ? r.getColour() : Colour::Clear());
        break;
      case TweenKind::Position:
        if (!r.hasFrom) r.start = TweenValue::Of(r.object->Position());
        break;
      case TweenKind::LocalPosition:
        if (!r.hasFrom) r.start = TweenValue::Of(r.object->LocalPosition());
        break;
      case TweenKind::LocalScale:
      case TweenKind::PunchScale:
        if (!r.hasFrom) r.start = TweenValue::Of(r.object->LocalScale());
        break;
      case TweenKind::Rotation:
        if (!r.hasFrom) r.start = TweenValue::Of(r.object->EulerAngles());
        break;
      case TweenKind::LocalRotateBy:
        r.base = r.hasFrom ? Quat::Euler(r.start.AsVec3()) : r.object->LocalRotation();
        break;
    }
  } catch (...) {
    _runtime.ReportFailure("tween start", std::current_exception());
    MarkDead(r);
    return false;
  }
  if (r.kind == TweenKind::Rotation) {
    // Each axis takes the shorter way: from 350 to 10 the change is 20, not -340.
    for (int i = 0; i < 3; ++i) r.change.v[i] = WrapDegrees(r.end.v[i] - r.start.v[i]);
  } else if (r.kind == TweenKind::LocalRotateBy) {
    r.change = r.end;
  } else if (!IsPunch(r.kind)) {
    r.change = Minus(r.end, r.start);
  }
  return true;
}

// Incremental loops shift the start by the whole change, so 0 to 10 continues as 10 to 20. The
// cycle is counted for other loop types too, since Apply reads its parity.
void TweenSystem::NextCycle(TweenRecord& r) {
  ++r.cycle;
  if (r.loopType != LoopType::Incremental || IsPunch(r.kind)) return;
  if (r.kind == TweenKind::LocalRotateBy) {
    r.base = (r.base * Quat::Euler(r.change.AsVec3())).Normalized();
  } else {
    r.start = Lerp(r.start, r.change, 1.0f);
  }
}

void TweenSystem::Apply(TweenRecord& r, float progress) {
  // Odd yoyo cycles mirror progress before easing, so 0.25 is written as 0.75. A yoyo of two loops
  // therefore finishes at its start value.
  const bool backwards = r.loopType == LoopType::Yoyo && (r.cycle & 1) != 0;
  try {
    Write(r, backwards ? 1.0f - progress : progress);
  } catch (...) {
    // A write that fails would fail every frame: the tween ends here.
    _runtime.ReportFailure("tween update", std::current_exception());
    MarkDead(r);
  }
}

void TweenSystem::Write(TweenRecord& r, float progress) {
  if (IsPunch(r.kind)) {
    // For punches, end holds the punch vector rather than a destination. The ease goes into
    // PunchOffset, so this branch returns before the common easing below.
    Vec3 v = r.start.AsVec3() + PunchOffset(r.end.AsVec3(), r.punchSteps, r.elasticity, r.ease, progress);
    if (r.kind == TweenKind::PunchScale)
      r.object->SetLocalScale(v);
    else if (r.setVec3)
      r.setVec3(v);
    return;
  }
  const float e = Easing::Evaluate(r.ease, progress);
  switch (r.kind) {
    case TweenKind::Float:
      if (r.setFloat) r.setFloat(r.start.v[0] + r.change.v[0] * e);
      break;
    case TweenKind::Int:
      if (r.setInt) {
        // As floats the ends of the int range round past it (INT_MAX becomes 2^31), and an eased
        // overshoot can leave it too: clamped, so the conversion stays defined.
        const double v = std::nearbyint(static_cast<double>(r.start.v[0]) + static_cast<double>(r.change.v[0]) * e);
        r.setInt(static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX))));
      }
      break;
    case TweenKind::Vector:
      if (r.setVec3) r.setVec3(Lerp(r.start, r.change, e).AsVec3());
      break;
    case TweenKind::Colour:
      if (r.setColour) r.setColour(Lerp(r.start, r.change, e).AsColour());
      break;
    case TweenKind::Position:
      r.object->SetPosition(Lerp(r.start, r.change, e).AsVec3());
      break;
    case TweenKind::LocalPosition:
      r.object->SetLocalPosition(Lerp(r.start, r.change, e).AsVec3());
      break;
    case TweenKind::LocalScale:
      r.object->SetLocalScale(Lerp(r.start, r.change, e).AsVec3());
      break;
    case TweenKind::Rotation:
      r.object->SetRotation(Quat::Euler(Lerp(r.start, r.change, e).AsVec3()));
      break;
    case TweenKind::LocalRotateBy:
      // The angles are scaled, not the finished quaternion, so offsets beyond a full turn really
      // spin: 720 degrees at e = 0.5 is 360. Multiplying on the right turns about the object's own
      // axes.
      r.object->SetLocalRotation((r.base * Quat::Euler(r.change.AsVec3() * e)).Normalized());
      break;
    case TweenKind::Punch:
    case TweenKind::PunchScale:
      break;
  }
}

void TweenSystem::Finish(TweenRecord& r) {
  Apply(r, 1.0f);
  if (r.dead) return;  // its own write failed or killed it
  // Marked dead before the callback runs, so a Kill from inside it with this tween's own handle
  // finds nothing and cannot complete it twice.
  MarkDead(r);
  if (!r.onComplete) return;
  // The slot is not reused before the phase ends, so the callback stays valid while it runs.
  ++_depth;
  try {
    r.onComplete();
  } catch (...) {
    _runtime.ReportFailure("tween completion", std::current_exception());
  }
  --_depth;
}
