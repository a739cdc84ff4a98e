#include "shop/PageSwiper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"
#include "core/scene/Time.h"
#include "core/ui/Canvas.h"
#include "core/ui/Graphic.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"

void PageSwiper::HandleCreate() {
  _rectTransform = Object()->GetComponent<RectTransform>();
  panelLocation = Container().AnchoredPosition3D();
  _center = static_cast<float>(Screen::Width()) * 0.5f;
  // Every page offset divides by the width: zero or less would make them infinite.
  if (!(pageWidth > 0))
    throw std::invalid_argument("PageSwiper on \"" + Object()->Path() + "\": field pageWidth must be positive, not " +
                                std::to_string(pageWidth));
}

RectTransform& PageSwiper::Container() {
  if (RectTransform* r = _rectTransform.Get()) return *r;
  throw MissingReferenceError("PageSwiper: its object \"" + Object()->Path() + "\" has no RectTransform");
}

// Drags are measured in canvas units, so the content stays under the finger and a page turns at
// the same share of a page on every screen; one unit a pixel would slip at any scale but 1.
float PageSwiper::ToCanvas(float pixels) {
  const float scale = Canvas::ScaleFactor();
  // With a canvas scale of 2, a drag of 100 pixels is 50 units. A scale of zero or less leaves the
  // pixels as they are instead of dividing by it.
  return scale > 0 ? pixels / scale : pixels;
}

void PageSwiper::HandleDrag(const PointerEventData& event) {
  const float moved = ToCanvas(event.PressPosition.x - event.Position.x);
  if (!std::isfinite(moved)) return;
  _isSwiping = true;
  // The offset is taken from the resting place and the whole drag so far, not from the last
  // position, so repeated events do not add up. A drag to the left gives a positive moved and a
  // smaller x.
  Container().SetAnchoredPosition3D({panelLocation.x - moved, panelLocation.y, panelLocation.z});
}

void PageSwiper::HandleEndDrag(const PointerEventData& event) {
  RectTransform& container = Container();
  const float a = ToCanvas(event.PressPosition.x - event.Position.x) / pageWidth;
  // A drag that measures no number of pages (non-finite positions, a refused page width) turns
  // nothing: it settles back on the current page like a short one.
  if (!std::isfinite(a) || !(std::fabs(a) >= percentThreshold)) {
    StartRoutine(SmoothMove(container.AnchoredPosition3D(), panelLocation, easingDuration, true));
    return;
  }
  const int s = a > 0 ? 1 : (a < 0 ? -1 : 0);
  const int k = static_cast<int>(a);
  // Whole pages dragged plus one more in the same direction. With pageWidth 50 on page 1 of 5, a
  // drag of 70 units left gives a = 1.4, s = 1, k = 1 and b = 3, so the target is 0 - 50 * 1 * 2 =
  // -100. The inner max keeps the upper bound from falling below 1, which std::clamp requires. At
  // the last page b stays at currentPage, the distance is 0 and the container glides back.
  const int b = std::clamp(currentPage + k + s, 1, std::max(1, TotalAvaliablePages));
  const Vec3 target{panelLocation.x - pageWidth * static_cast<float>(s) * static_cast<float>(std::abs(currentPage - b)),
                    panelLocation.y, panelLocation.z};
  currentPage = b;
  StartRoutine(SmoothMove(container.AnchoredPosition3D(), target, easingDuration, true));
  panelLocation = target;
}

void PageSwiper::HandlePointerClick(const PointerEventData& event) {
  // The flag stays up from the first drag event until a glide ends, so a click arriving in that
  // time does not turn a page as well.
  if (_isSwiping) return;
  // The window may have been resized or made fullscreen since creation.
  _center = static_cast<float>(Screen::Width()) * 0.5f;
  const float x = event.Position.x;
  // On a screen 1000 wide _center is 500: a click left of 250 goes back, one right of 750 goes
  // forward, and the middle half does nothing. Pages out of range are refused in
  // ChangeCurrentPage.
  if (x < _center * 0.5f) ChangeCurrentPage(currentPage - 1, true);
  if (x > _center * 1.5f) ChangeCurrentPage(currentPage + 1, true);
}

void PageSwiper::ChangeCurrentPage(int page, bool smooth) {
  if (page <= 0 || page > TotalAvaliablePages) return;
  currentPage = page;
  // Computed from the page number rather than from the old place, so no earlier offset carries
  // over: page 3 at width 50 rests at -100.
  panelLocation = {-pageWidth * static_cast<float>(page - 1), panelLocation.y, 0};
  RectTransform& container = Container();
  if (smooth) {
    StartRoutine(SmoothMove(container.AnchoredPosition3D(), panelLocation, easingDuration, true));
  } else {
    container.SetAnchoredPosition3D(panelLocation);
    PageChanged.Raise();
  }
}

void PageSwiper::ResetPageSwiper() {
  StartRoutine(SmoothMove(Container().AnchoredPosition3D(), Vec3::Zero(), 0.5f, false));
}

void PageSwiper::DisableRayCastTarrget() {
  if (Graphic* image = Object()->GetComponent<Graphic>()) image->RaycastTarget = false;
}

Routine PageSwiper::SmoothMove(Vec3 startpos, Vec3 endpos, float seconds, bool throwEvent) {
  // When the container is already there the loop is skipped, but the lines after it still run, so
  // PageChanged is raised even for a move of no length.
  if ((endpos - startpos).Magnitude() >= 0.00001f) {
    float t = 0;
    do {
      t += Time::DeltaTime() / seconds;
      const float u = std::clamp(t, 0.0f, 1.0f);
      // Smooth-step, slow at both ends: u = 0.25 gives 0.1875 - 0.03125 = 0.15625 of the way, u =
      // 0.5 gives half.
      const float f = 3 * u * u - 2 * u * u * u;
      Container().SetAnchoredPosition3D(startpos + (endpos - startpos) * f);
      co_await NextFrame{};
    } while (t <= 1.0f);
  }
  _isSwiping = false;
  Container().SetAnchoredPosition3D(endpos);
  if (throwEvent) PageChanged.Raise();
}

CAROM_DECLARE(PageSwiper, d) {
  d.Field("PageChanged", &PageSwiper::PageChanged)
      .Field("percentThreshold", &PageSwiper::percentThreshold)
      .Field("easingDuration", &PageSwiper::easingDuration)
      .Field("pageWidth", &PageSwiper::pageWidth)
      .Field("TotalAvaliablePages", &PageSwiper::TotalAvaliablePages)
      .Operation("ResetPageSwiper", &PageSwiper::ResetPageSwiper)
      .Operation("DisableRayCastTarrget", &PageSwiper::DisableRayCastTarrget);
}
