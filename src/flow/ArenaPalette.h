#pragma once
#include <vector>

#include "core/math/Colour.h"
#include "core/render/MeshRenderer.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

// The arena's colours in one place: the shared arena template lists which renderers take which
// colour, and a level sets only the four colours on its arena.
class ArenaPalette : public Component {
  CAROM_COMPONENT(ArenaPalette)
 public:
  Colour Ground = Colour::White();
  Colour Floor = Colour::White();
  Colour Stripes = Colour::White();
  Colour Walls = Colour::White();

 protected:
  // Before the first frame draws: each list of renderers shares a new material in its colour.
  void HandleCreate() override;

 private:
  // Scene fields: the renderers that take each colour.
  std::vector<Ref<MeshRenderer>> _ground;
  std::vector<Ref<MeshRenderer>> _floor;
  std::vector<Ref<MeshRenderer>> _stripes;
  std::vector<Ref<MeshRenderer>> _walls;
};
