/*
 * Goes through the selector's guns and paints each distinct reference picture from its gun's
 * model, remembering successes in a set that outlives the scene.
 */
#include "launcher/SkinCardArt.h"

#include <unordered_set>

#include "core/registry/Declare.h"
#include "core/render/ModelSnapshot.h"
#include "core/render/Picture.h"
#include "launcher/GunBase.h"
#include "launcher/SkinSelector.h"

namespace {
// Pictures are shared by name for the whole run, so once painted they stay painted.
std::unordered_set<const Picture*>& Painted() {
  static std::unordered_set<const Picture*> painted;
  return painted;
}
}  // namespace

CAROM_DECLARE(SkinCardArt, d) { d.Field("_skinSelector", &SkinCardArt::_skinSelector); }

int SkinCardArt::PaintedCount() { return static_cast<int>(Painted().size()); }

void SkinCardArt::HandleStart() {
  if (!ModelSnapshot::CanPaint()) return;
  for (const Ref<GunBase>& entry : _skinSelector->Guns()) {
    const GunBase* gun = entry.Get();
    const Picture* picture = gun ? gun->ReferenceSprite() : nullptr;
    if (!picture || Painted().count(picture)) continue;
    // A picture is remembered only after a successful paint, so a failed one is tried again by a
    // later gun that shares it or at the next scene start.
    if (ModelSnapshot::Paint(*gun->Object(), *picture)) Painted().insert(picture);
  }
}
