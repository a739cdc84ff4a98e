#pragma once
#include <memory>

#include "core/math/Vec3.h"
#include "core/render/DrawList.h"
#include "core/render/Material.h"
#include "core/render/Renderer.h"

// A lit, flat-coloured primitive at its object's placement. Size is the primitive's full extents
// along the object's axes before the object's scale (a unit box is 1 x 1 x 1; a sphere of
// diameter 1; a capsule, cylinder and cone stand along y; a plane lies in x-z). Offset moves the
// primitive from the object's origin in the object's own axes, so a model is a few renderers on
// one object or on children.
class MeshRenderer : public Renderer {
  CAROM_COMPONENT(MeshRenderer)

 public:
  MeshRenderer() = default;
  MeshRenderer(PrimitiveKind kind, Vec3 size, std::shared_ptr<Material> material)
      : Kind(kind), Size(size), _material(std::move(material)) {}

  PrimitiveKind Kind = PrimitiveKind::Box;
  Vec3 Size = Vec3::One();
  Vec3 Offset;

  // The material, shared with every copy made from the same template. Never none: a renderer
  // with none set gets a white one on first use.
  const std::shared_ptr<Material>& SharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
  // Replaces the material by a private copy of it (once; later calls return the same copy), so
  // that changing it affects this renderer only.
  Material& MakeOwnMaterial();
  bool HasOwnMaterial() const { return _ownMaterial; }

  void Collect(DrawList& list) const override;

 protected:
  // The colour and emission drawn this frame (the skinned stand-in adjusts them).
  virtual void Describe(MeshDraw& draw) const;

 private:
  mutable std::shared_ptr<Material> _material;
  bool _ownMaterial = false;
};
