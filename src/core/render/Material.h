#pragma once
#include <memory>
#include <string>

#include "core/math/Colour.h"

// A flat-shaded surface: a base colour lit by the scene's light, plus an emission colour added
// unlit (used for hit flashes). Renderers hold materials through shared pointers: copies of a
// template share one material, so changing it changes every unit that holds it, unless the unit
// took its own copy first (MeshRenderer::MakeOwnMaterial).
class Material {
 public:
  Material() = default;
  explicit Material(Colour color, std::string name = "") : Color(color), Name(std::move(name)) {}
  static std::shared_ptr<Material> Make(Colour color, std::string name = "") {
    return std::make_shared<Material>(color, std::move(name));
  }

  Colour Color = Colour::White();
  Colour Emission = Colour::Black();
  std::string Name;

  // By property name: "_Color" (or "_BaseColor") and "_Emission" (or "_EmissionColor").
  // Throws std::invalid_argument naming an unknown property.
  void SetColor(const std::string& property, Colour value);
  Colour GetColor(const std::string& property) const;
};
