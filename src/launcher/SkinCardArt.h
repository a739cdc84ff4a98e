#pragma once
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class SkinSelector;

// Paints each skin's card picture (the reference picture of its gun, which the shop cards and the
// win screen show) from the gun's own model, so a new gun gets its card art with no drawing. A
// picture is painted once per program run, at the first frame of the first scene that has this
// component; a run without a drawing renderer keeps the pictures as they were loaded.
class SkinCardArt : public Component {
  CAROM_COMPONENT(SkinCardArt)
 public:
  // Pictures painted so far in this run.
  static int PaintedCount();

 protected:
  void HandleStart() override;

 private:
  // Scene field: the selector whose guns pair the models with the pictures.
  Ref<SkinSelector> _skinSelector;
};
