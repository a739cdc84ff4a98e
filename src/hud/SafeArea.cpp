/*
 * Turns the safe area from pixels into anchor fractions, and compares it and the screen size with
 * the last fitted values at each update so that anchors are rewritten only on a change.
 */
#include "hud/SafeArea.h"

#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "core/registry/Declare.h"

void SafeArea::UpdateSafeArea() {
  RectTransform* rect = Object()->GetComponent<RectTransform>();
  if (!rect) throw MissingReferenceError("SafeArea: '" + Object()->Path() + "' has no RectTransform");
  const Rect area = Screen::SafeArea();
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // On a screen 1000 wide, an area at x 50 with width 900 gives anchors 0.05 and 0.95.
  rect->SetAnchors({area.x / w, area.y / h}, {(area.x + area.width) / w, (area.y + area.height) / h});
  _fitted = area;
  _width = Screen::Width(), _height = Screen::Height();
}

void SafeArea::HandleUpdate() {
  if (!(Screen::SafeArea() == _fitted) || Screen::Width() != _width || Screen::Height() != _height) UpdateSafeArea();
}

CAROM_DECLARE(SafeArea, d) { d.Operation("UpdateSafeArea", &SafeArea::UpdateSafeArea); }
