#pragma once
#include "core/math/Vec2.h"
#include "core/math/Vec3.h"
#include "core/scene/Component.h"
#include "core/scene/ObjectId.h"
#include "core/ui/Rect.h"

class Canvas;

// A UI rectangle, placed in its parent's rectangle (the nearest parent object with a
// RectTransform or a Canvas). Units are canvas units (the 1080 x 1920 reference, see Canvas).
//
//   size            = parent size * (AnchorMax - AnchorMin) + SizeDelta
//   anchor point    = the parent rectangle's point at lerp(AnchorMin, AnchorMax, Pivot)
//   pivot position  = anchor point + AnchoredPosition
//   OffsetMin       = AnchoredPosition - SizeDelta * Pivot           (lower-left corner from
//   OffsetMax       = AnchoredPosition + SizeDelta * (1 - Pivot)      the anchors, and upper-right)
//
// The pivot position is the object's local position (its z is AnchoredPosition3D's z), so the
// scene object's transform carries the rectangle: its world position is the pivot in screen
// pixels, and its rotation and scale turn and scale the drawn rectangle. Moving the object
// (SetPosition, SetLocalPosition) moves AnchoredPosition by the same amount. The local position
// is rewritten from AnchoredPosition whenever the rectangle is read or the canvas lays out.
class RectTransform : public Component {
  CAROM_COMPONENT(RectTransform)

 public:
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  Vec2 Pivot() const { return _pivot; }
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetAnchorMin(Vec2 v) { _anchorMin = v; }
  void SetAnchorMax(Vec2 v) { _anchorMax = v; }
  void SetAnchors(Vec2 min, Vec2 max) { _anchorMin = min, _anchorMax = max; }
  // Changing the pivot keeps AnchoredPosition (so the rectangle moves), as a scene editor's raw edit.
  void SetPivot(Vec2 v) { _pivot = v; }
  void SetSizeDelta(Vec2 v) { _sizeDelta = v; }

  Vec2 AnchoredPosition();
  void SetAnchoredPosition(Vec2 p);
  Vec3 AnchoredPosition3D();
  void SetAnchoredPosition3D(Vec3 p);
  // One coordinate, for slides.
  float AnchoredX() { return AnchoredPosition().x; }
  float AnchoredY() { return AnchoredPosition().y; }
  void SetAnchoredX(float x);
  void SetAnchoredY(float y);

  // Setting an offset keeps the other corner in place (the size and position change).
  Vec2 OffsetMin();
  Vec2 OffsetMax();
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);

  // The rectangle's size in canvas units, and the rectangle in its own local units (the pivot at
  // the origin).
  Vec2 Size();
  Rect LocalRect();
  // Sets SizeDelta so that the size becomes `size` given the current parent.
  void SetSize(Vec2 size);

  // The four corners in screen pixels: lower-left, lower-right, upper-right, upper-left.
  void ScreenCorners(Vec3 out[4]);
  // The screen-pixel bounding box of the corners.
  Rect ScreenRect();
  // Whether a screen pixel position (z ignored) falls inside the rectangle, turned and scaled as
  // the object is; a rectangle scaled to zero contains nothing.
  bool ContainsScreenPoint(Vec3 screen);

  // The parent's rectangle in the parent's local units and the parent's RectTransform (none
  // under a bare canvas, or when there is no parent rectangle: then the screen in pixels).
  Rect ParentRect();
  // Rewrites the object's local position from AnchoredPosition, first taking in any move of the
  // object since the last write. Called by the getters above and by Canvas::Layout.
  void Sync();

 private:
  // The components the layout looks up on this object and its parent, found again only when one
  // of the two gains a component or the parent changes (an object's components are only ever
  // added to, and a reused object has a new id).
  struct Lookups {
    ObjectId self, parent;
    size_t selfComponents = 0, parentComponents = 0;
    bool selfIsCanvas = false;
    RectTransform* parentRect = nullptr;
    Canvas* parentCanvas = nullptr;
  };
  const Lookups& Look(SceneObject& o);

  Lookups _lookups;
  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _sizeDelta{100, 100};
  Vec2 _anchored;
  float _z = 0;
  Vec3 _written;  // the local position last written
  bool _hasWritten = false;
};
