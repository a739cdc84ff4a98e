#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/physics/Bounds.h"
#include "core/scene/ObjectId.h"
#include "engine/physics/ShapeMath.h"

class Collider;
class BodyProxy;
class ColliderProxy;

// Whether two placed shapes overlap (touching counts).
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);

// Finds the collider pairs that came into contact during a physics step. Each collider's path
// runs from its previous to its current world shape; a pair counts as touched when the shapes
// overlap at the end or at any intermediate pose along both paths (sampled finely enough that a
// shape cannot skip over the other), so fast movers never pass through a trigger unseen. A pair
// touched now that was not in contact at the end of the last step has entered.
class TriggerTracker {
 public:
  struct Entry {
    Collider* trigger;
    uint64_t triggerSerial;
    ObjectId triggerObject;
    Collider* other;
    uint64_t otherSerial;
    ObjectId otherObject;
  };

  void Step(const std::vector<std::unique_ptr<ColliderProxy>>& colliders, std::vector<Entry>& entered);
  size_t ContactCount() const { return _touching.size(); }

 private:
  using Pair = std::pair<uint64_t, uint64_t>;
  std::vector<Pair> _touching;  // sorted: in contact at the end of the last step
  std::vector<Pair> _next;
  using IndexPair = std::pair<uint32_t, uint32_t>;  // positions in the world's collider list
  struct Span {
    float low, high;  // of the swept bounds along the sweep axis
    uint32_t index;   // into the world's collider list
    bool trigger;
    const BodyProxy* body;
  };
  // The (trigger, other) pairs whose swept bounds meet, in registration order.
  void FindCandidates(const std::vector<std::unique_ptr<ColliderProxy>>& colliders);
  // Sorts pairs by first index, then second, for indexes below `rows`.
  void OrderByRow(std::vector<IndexPair>& pairs, size_t rows);

  std::vector<Bounds> _swept;  // per collider: its bounds over the whole step
  std::vector<Span> _sweep;
  std::vector<IndexPair> _candidates;
  std::vector<IndexPair> _nextByIndex;  // pairs in contact at the end of this step
  std::vector<IndexPair> _ordered;
  std::vector<long> _rowStart, _rowFill;  // per first index: where its pairs go
};
