/*
 * Colours the arena when its object is created, by giving each of four groups of mesh renderers a
 * material in that group's colour. The declaration at the end lists the colours and the groups as
 * named fields.
 */
#include "flow/ArenaPalette.h"

#include "core/registry/Declare.h"
#include "core/render/Material.h"

namespace {
void Paint(const std::vector<Ref<MeshRenderer>>& renderers, Colour colour) {
  // Made once per call, so the whole group shares one material.
  const std::shared_ptr<Material> material = Material::Make(colour);
  for (const Ref<MeshRenderer>& r : renderers)
    if (MeshRenderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
}
}  // namespace

void ArenaPalette::HandleCreate() {
  Paint(_ground, Ground);
  Paint(_floor, Floor);
  Paint(_stripes, Stripes);
  Paint(_walls, Walls);
}

CAROM_DECLARE(ArenaPalette, d) {
  d.Field("Ground", &ArenaPalette::Ground)
      .Field("Floor", &ArenaPalette::Floor)
      .Field("Stripes", &ArenaPalette::Stripes)
      .Field("Walls", &ArenaPalette::Walls)
      .Field("_ground", &ArenaPalette::_ground)
      .Field("_floor", &ArenaPalette::_floor)
      .Field("_stripes", &ArenaPalette::_stripes)
      .Field("_walls", &ArenaPalette::_walls);
}
