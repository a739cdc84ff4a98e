/*
 * Turns calls on a tween handle into changes to its pooled record. Each call resolves the handle
 * afresh through the current runtime, and without a runtime or a live record it changes nothing.
 * Setters still return the handle, so a chain carries on.
 */
#include "core/tween/Tween.h"

#include <stdexcept>

#include "core/scene/Runtime.h"
#include "core/tween/TweenSystem.h"

namespace {
// Use the pointer only within the call: slots are reused, and the serial in the handle is what
// tells tweens apart.
TweenRecord* Live(const Tween& t) {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->Tweening().Resolve(t) : nullptr;
}

bool TakesVec3(TweenKind k) {
  switch (k) {
    case TweenKind::Vector:
    case TweenKind::Position:
    case TweenKind::LocalPosition:
    case TweenKind::LocalScale:
    case TweenKind::Rotation:
    case TweenKind::LocalRotateBy:
    case TweenKind::Punch:
    case TweenKind::PunchScale:
      return true;
    default:
      return false;
  }
}

void SetFrom(TweenRecord& r, TweenValue value) {
  r.start = value;
  // Marks the start as given, since a start value of zero is valid and cannot signal that by
  // itself.
  r.hasFrom = true;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Live(*this)) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Negative and NaN delays both fail the comparison and become 0.
  if (TweenRecord* r = Live(*this)) r->delayLeft = seconds > 0 ? seconds : 0.0f;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (TweenRecord* r = Live(*this)) {
    // -5 becomes -1 (endless), 0 becomes a single run and 3 stays 3.
    r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetLink(SceneObject* object) {
  // Stores the id instead of the pointer; null resets the link to a default id.
  if (TweenRecord* r = Live(*this)) r->link = object ? object->Id() : ObjectId{};
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenRecord* r = Live(*this)) r->onComplete = std::move(callback);
  return *this;
}

// Plain numbers fit float and integer tweens alike, so From(0) works on either.
Tween& Tween::From(float value) {
  if (TweenRecord* r = Live(*this)) {
    // The kind is checked on live tweens only, so a stale handle never throws, whatever value it
    // is given.
    if (r->kind != TweenKind::Float && r->kind != TweenKind::Int)
      throw std::logic_error("Tween::From: a number does not fit this tween's value");
    SetFrom(*r, TweenValue::Of(value));
  }
  return *this;
}

// The float carries whole numbers exactly up to 16777216; beyond that, some are rounded.
Tween& Tween::From(int value) { return From(static_cast<float>(value)); }

Tween& Tween::From(Vec3 value) {
  if (TweenRecord* r = Live(*this)) {
    if (!TakesVec3(r->kind)) throw std::logic_error("Tween::From: a Vec3 does not fit this tween's value");
    SetFrom(*r, TweenValue::Of(value));
  }
  return *this;
}

Tween& Tween::From(Colour value) {
  if (TweenRecord* r = Live(*this)) {
    if (r->kind != TweenKind::Colour) throw std::logic_error("Tween::From: a Colour does not fit this tween's value");
    SetFrom(*r, TweenValue::Of(value));
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (Runtime* rt = Runtime::TryCurrent()) rt->Tweening().Kill(*this, complete);
}

bool Tween::IsActive() const { return Live(*this) != nullptr; }
