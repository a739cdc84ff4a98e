#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/ObjectId.h"
#include "core/scene/Ref.h"

// Named states, each driving a procedural motion of the animated object (Target, or the
// animator's first child when unset; never the animator's own object, which navigation and the
// game move). Triggers lead to states through Transitions; a trigger with no transition leads to
// the state of the same name. Play(name) goes to a state at once. A state's speed is scaled by
// the float parameter named by its SpeedParameter. One-shot states (Loop false) go to their Next
// state when they end (or hold their last pose when Next is empty).
class Animator : public Component {
  CAROM_COMPONENT(Animator)

 public:
  enum class Motion {
    None,    // rest pose
    Bob,     // a run: quick up-down bounce with a forward lean and a waddle
    Sway,    // an idle: slow side-to-side roll and breathing
    Recoil,  // a shot: a kick back and down, then a return
    Load,    // a pull back and hold
    Spin,    // turns about the up axis
    Pulse    // scale beats
  };
  struct State {
    std::string Name;
    Motion Kind = Motion::None;
    float Speed = 1.0f;         // cycles a second (one-shot: 1 / duration)
    float Amplitude = 1.0f;     // scales the motion's size
    bool Loop = true;
    std::string Next;           // one-shot states only
    std::string SpeedParameter; // float parameter multiplying Speed; empty = none
  };

  std::vector<State> States;
  std::unordered_map<std::string, std::string> Transitions;  // trigger -> state
  std::string DefaultState;  // entered when enabled; empty = the first state
  Ref<SceneObject> Target;

  // Unknown names throw std::invalid_argument naming the state; the state restarts when it is
  // the current one.
  void Play(const std::string& state);
  // A trigger that leads nowhere is logged once and ignored.
  void SetTrigger(const std::string& trigger);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  const std::string& CurrentState() const;
  float StateTime() const { return _stateTime; }
  // Advances by dt seconds and poses the target; HandleUpdate calls it with the frame's delta.
  void Advance(float dt);

 protected:
  void HandleEnable() override;
  void HandleDisable() override;
  void HandleUpdate() override;

 private:
  const State* Find(const std::string& name) const;
  SceneObject* AnimatedObject() const;
  void Pose();
  // In an undrawn runtime the pose of an object whose whole subtree only draws (renderers and
  // nothing else) is never seen, so it is not written; the state machine runs on all the same.
  bool PoseUnseen(const SceneObject& animated);

  std::unordered_map<std::string, float> _floats;
  int _current = -1;
  float _stateTime = 0;
  float _phase = 0;
  bool _restKnown = false;
  Vec3 _restPosition;
  Quat _restRotation;
  Vec3 _restScale = Vec3::One();
  // Whether the animated subtree only draws, as last checked, and its shape then (each object's
  // id, component count and child count, depth first): checked again when the shape changes.
  struct ShapeEntry {
    ObjectId id;
    size_t components = 0, children = 0;
    bool operator==(const ShapeEntry&) const = default;
  };
  std::vector<ShapeEntry> _checkedShape;
  bool _onlyDraws = false;
};
