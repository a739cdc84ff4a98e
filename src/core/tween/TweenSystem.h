#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/scene/RuntimeSystem.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenRecord.h"

class Runtime;

// Runs the tweens of one runtime in its tween phase. Records live in fixed chunks of a pool (never
// moved, so a callback may start tweens while others run) and are reused, so a steady game makes
// tweens without heap allocation. Tweens made during the phase first run in the next one.
//
// Tweens that neither have a link nor move an object are killed when a scene loads: their
// callbacks usually reach into objects of the old scene.
class TweenSystem : public RuntimeSystem {
 public:
  explicit TweenSystem(Runtime& runtime) : _runtime(runtime) {}
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // A new record of the given kind (defaults set); configure it, then hand out Handle().
  TweenRecord& Create(TweenKind kind, float duration);
  Tween HandleOf(const TweenRecord& record) const;
  // The live record a handle names, or none (stale handle, dead link or target).
  TweenRecord* Resolve(const Tween& handle);
  void Kill(const Tween& handle, bool complete);
  size_t ActiveCount() const { return _live; }

  void AdvanceTweens(float dt) override;
  void SceneBuilding(int buildIndex) override;
  void SceneLoaded(int buildIndex) override;

 private:
  static constexpr uint32_t kChunkBits = 8;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  TweenRecord& At(uint32_t index) { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
  const TweenRecord& At(uint32_t index) const { return _chunks[index >> kChunkBits][index & (kChunkSize - 1)]; }
  bool TargetsGone(const TweenRecord& r) const;
  void Step(TweenRecord& r, float dt);
  bool Begin(TweenRecord& r);
  void NextCycle(TweenRecord& r);
  void Apply(TweenRecord& r, float progress);
  void Write(TweenRecord& r, float progress);
  void Finish(TweenRecord& r);
  void MarkDead(TweenRecord& r);
  void Compact();

  Runtime& _runtime;
  std::vector<std::unique_ptr<TweenRecord[]>> _chunks;
  uint32_t _size = 0;             // slots handed out at least once
  std::vector<uint32_t> _free;    // dead slots ready for reuse
  std::vector<uint32_t> _active;  // slots in creation order, dead ones until the next compaction
  size_t _live = 0;
  uint64_t _phases = 0;
  uint64_t _serialAtBuild = 0;  // last serial handed out before the latest scene's creation step
  int _depth = 0;               // inside the phase or a callback: no compaction
};
