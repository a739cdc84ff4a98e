#pragma once
#include "core/Signal.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/Routine.h"
#include "core/ui/PointerEvents.h"

class RectTransform;

// A horizontal paged container: a row of equal-width pages numbered from 1, page n resting at
// anchored x = -pageWidth × (n - 1). Dragging turns pages (a share of percentThreshold of a page
// or more), a click in the left or right quarter of the screen turns one; the container glides
// with a smooth-step and raises PageChanged when it arrives. Only pages 1 to TotalAvaliablePages
// are reached. It sits on the container's rectangle, whose image takes the pointer events.
//
// Drags are measured in canvas units (screen pixels over the canvas scale), so the content
// follows the finger on any screen size.
class PageSwiper : public Component, public DragHandler, public EndDragHandler, public PointerClickHandler {
  CAROM_COMPONENT(PageSwiper)
 public:
  Signal<> PageChanged;
  // Scene fields.
  float percentThreshold = 0.2f;
  float easingDuration = 0.5f;
  float pageWidth = 50.0f;
  int TotalAvaliablePages = 1;

  int CurrentPage() const { return currentPage; }
  Vec3 PanelLocation() const { return panelLocation; }
  bool IsSwiping() const { return _isSwiping; }

  virtual void ChangeCurrentPage(int page, bool smooth);
  // Glides the container back to its first page without raising PageChanged; the current page is
  // set again by the next ChangeCurrentPage.
  void ResetPageSwiper();
  // The container's image stops taking pointer hits.
  void DisableRayCastTarrget();

  void HandleDrag(const PointerEventData& event) override;
  void HandleEndDrag(const PointerEventData& event) override;
  void HandlePointerClick(const PointerEventData& event) override;

 protected:
  void HandleCreate() override;

 private:
  Routine SmoothMove(Vec3 startpos, Vec3 endpos, float seconds, bool throwEvent);
  RectTransform& Container();
  // Screen pixels to the container's anchored units.
  static float ToCanvas(float pixels);

  int currentPage = 1;
  Vec3 panelLocation;
  Ref<RectTransform> _rectTransform;
  float _center = 0;
  bool _isSwiping = false;
};
