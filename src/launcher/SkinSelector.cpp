/*
 * Connects the chosen skin to the gun that fires. A skin number comes from the save file or the
 * debug setting, the catalogue turns it into a picture, and GetGun finds the gun with that picture
 * for the launcher.
 */
#include "launcher/SkinSelector.h"

#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"
#include "core/render/Picture.h"
#include "core/services/Log.h"
#include "launcher/Canon.h"
#include "launcher/GunBase.h"
#include "shop/SkinsSO.h"

CAROM_DECLARE(SkinSelector, d) {
  d.Field("_skinsSO", &SkinSelector::_skinsSO)
      .Required("_canon", &SkinSelector::_canon)
      .Field("_guns", &SkinSelector::_guns)
      .Field("_debugSkin", &SkinSelector::_debugSkin)
      .Operation("SelectorInit", &SkinSelector::SelectorInit);
}

void SkinSelector::SelectorInit() {
  _skinSaveLoad.emplace();
  const int saved = _skinSaveLoad->IsExistFile() ? _skinSaveLoad->Load() : _debugSkin;
  SkinsSO& skins = *_skinsSO;
  // Checked first because skin 0 is the fallback below, and size() - 1 would wrap around for an
  // empty catalogue.
  if (skins.Skins.empty()) throw std::runtime_error("SkinSelector: the skin catalogue has no skins");
  int n = saved;
  if (n < 0 || n >= static_cast<int>(skins.Skins.size())) {
    // A stale or damaged save must not leave the launcher without a gun.
    Log::Write("Skin number " + std::to_string(saved) + " is not in the skin catalogue (0 to " +
               std::to_string(skins.Skins.size() - 1) + "); starting with skin 0");
    n = 0;
  }
  // Only the catalogue gets the corrected number; the save file keeps the old one until SetSkin
  // writes.
  skins.CurrentSkinNumber = n;
  _canon->SetGun(GetGun(skins.Skins[static_cast<size_t>(n)].Sprite));
}

void SkinSelector::SetSkin(const Picture* spriteReference, int skinNumber) {
  // Lets a skin be set even if SelectorInit has not run.
  if (!_skinSaveLoad) _skinSaveLoad.emplace();
  _skinSaveLoad->Save(skinNumber);
  _canon->SetGun(GetGun(spriteReference));
}

GunBase* SkinSelector::GetGun(const Picture* spriteReference) {
  GunBase* found = nullptr;
  for (Ref<GunBase>& entry : _guns) {
    GunBase& gun = *entry;
    // Pictures are compared by address, so the catalogue and the gun must point to the same
    // Picture object, not to equal copies.
    if (gun.ReferenceSprite() == spriteReference)
      found = &gun;
    else
      gun.Object()->SetActive(false);
  }
  if (!found) throw std::invalid_argument("SkinSelector: no gun in _guns carries the picture \"" +
                                (spriteReference ? spriteReference->Name() : std::string("none")) + "\"");
  found->Object()->SetActive(true);
  return found;
}
