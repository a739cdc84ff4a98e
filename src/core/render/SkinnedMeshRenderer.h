#pragma once
#include <array>

#include "core/render/MeshRenderer.h"

// Stand-in for a skinned mesh: a primitive whose blend-shape weights (0..100) change its look.
// Shape 0 is the frost shape: weight 100 (the default) is the normal look, 0 fully frozen,
// tinted towards icy blue and squashed to 80 % height. Other shapes have no visible effect.
class SkinnedMeshRenderer : public MeshRenderer {
  CAROM_COMPONENT(SkinnedMeshRenderer)

 public:
  static constexpr int kBlendShapeCount = 4;
  using MeshRenderer::MeshRenderer;

  // Weights outside 0..100 are clamped; an index outside 0..kBlendShapeCount-1 throws
  // std::out_of_range.
  void SetBlendShapeWeight(int index, float weight);
  float GetBlendShapeWeight(int index) const;
  // 0 normal .. 1 fully frozen, from shape 0.
  float FrozenAmount() const { return 1.0f - _weights[0] / 100.0f; }

 protected:
  void Describe(MeshDraw& draw) const override;

 private:
  std::array<float, kBlendShapeCount> _weights{100, 100, 100, 100};
};
