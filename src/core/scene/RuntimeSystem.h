#pragma once
class SceneObject;

// An engine service that takes part in the frame (input, physics, tweens, rendering). The runtime
// calls each phase on every added system in the order they were added, inside its frame:
//
//   PollInput        after the first-frame starts that are due, before the physics steps:
//                    deliver pointer events.
//   Simulate(dt)     once per fixed physics step, after the components' HandlePhysicsStep; trigger
//                    reports are delivered here.
//   AdvanceTweens    after the frame's routines, with the scaled delta time.
//   Render           last, after deferred destruction and scene loads.
//
// ObjectDestroyed runs for each object just before it is freed (its components already told);
// SceneBuilding once the old scene's objects are gone, just before the new scene's are built;
// SceneLoaded after a new scene's objects have been built and created.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void PollInput() {}
  virtual void Simulate(float /*dt*/) {}
  virtual void AdvanceTweens(float /*dt*/) {}
  virtual void Render() {}
  virtual void ObjectDestroyed(SceneObject& /*object*/) {}
  virtual void SceneBuilding(int /*buildIndex*/) {}
  virtual void SceneLoaded(int /*buildIndex*/) {}
};
