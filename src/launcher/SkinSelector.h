#pragma once
#include <optional>
#include <vector>

#include "core/assets/TableAsset.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "save/SaveLoaders.h"

class Canon;
class GunBase;
class Picture;
class SkinsSO;

// Keeps exactly one gun of the scene active, the one whose ReferenceSprite is the chosen skin's
// card picture, and hands it to the launcher. SelectorInit restores the saved skin (or
// _debugSkin on a fresh install); SetSkin saves a skin picked in the shop and switches the gun.
class SkinSelector : public Component {
  CAROM_COMPONENT(SkinSelector)
 public:
  // Called once while the level scene is created. A skin number outside the catalogue (a damaged
  // or stale save) is logged and the first skin is used instead.
  void SelectorInit();
  void SetSkin(const Picture* spriteReference, int skinNumber);
  // Activates the last gun in _guns with this reference picture, deactivates every other gun and
  // returns it; throws std::invalid_argument when no gun carries the picture.
  GunBase* GetGun(const Picture* spriteReference);
  const std::vector<Ref<GunBase>>& Guns() const { return _guns; }

 private:
  TableRef<SkinsSO> _skinsSO;
  Ref<Canon> _canon;
  std::vector<Ref<GunBase>> _guns;
  int _debugSkin = 0;
  std::optional<SkinSaveLoad> _skinSaveLoad;
};
