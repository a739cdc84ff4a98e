#pragma once
#include <cstdint>
#include <functional>

#include "core/math/Colour.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/ObjectId.h"
#include "core/tween/Tween.h"

class SceneObject;

enum class TweenKind : uint8_t {
  Float,
  Int,
  Vector,
  Colour,
  Position,
  LocalPosition,
  LocalScale,
  Rotation,       // world Euler angles
  LocalRotateBy,  // local rotation turned about its own axes
  Punch,
  PunchScale,
};

// Four floats: the common form of every tweened value (float and int use x, Vec3 xyz, Colour all).
struct TweenValue {
  float v[4] = {0, 0, 0, 0};

  static TweenValue Of(float f) { return {{f, 0, 0, 0}}; }
  static TweenValue Of(Vec3 p) { return {{p.x, p.y, p.z, 0}}; }
  static TweenValue Of(Colour c) { return {{c.r, c.g, c.b, c.a}}; }
  Vec3 AsVec3() const { return {v[0], v[1], v[2]}; }
  Colour AsColour() const { return {v[0], v[1], v[2], v[3]}; }
};

// One pooled tween. Slots are reused; `serial` tells the tween now in the slot from earlier ones.
struct TweenRecord {
  uint64_t serial = 0;
  uint32_t index = 0;
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;  // within the current loop
  int loops = 1;      // -1 endless
  int cycle = 0;
  TweenKind kind = TweenKind::Float;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool hasFrom = false;
  bool dead = false;
  ObjectId target;  // object tweens: their object
  ObjectId link;
  SceneObject* object = nullptr;
  TweenValue start, change, end;
  Quat base;  // LocalRotateBy: the rotation the offset applies to
  int punchSteps = 2;
  float elasticity = 1;

  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  std::function<int()> getInt;
  std::function<void(int)> setInt;
  std::function<Vec3()> getVec3;
  std::function<void(Vec3)> setVec3;
  std::function<Colour()> getColour;
  std::function<void(Colour)> setColour;
  std::function<void()> onComplete;
};
