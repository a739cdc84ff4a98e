#pragma once
#include "core/math/Vec3.h"

// One pointer event as a handler sees it. Positions are screen pixels, y growing upwards from the
// bottom-left corner, z = 0.
struct PointerEventData {
  int PointerId = 0;       // the mouse is -1; each touch has its own id from 0
  Vec3 Position;           // where the pointer is now
  Vec3 PressPosition;      // where it went down
  Vec3 Delta;              // movement since this pointer's previous event
  bool Dragging = false;   // the drag threshold has been passed since the press
};

// Interfaces a component implements to receive pointer events. An event goes to the topmost
// active, enabled raycast target under the pointer and from there to the nearest component up
// the hierarchy that implements the event's interface and is active and enabled at delivery time.
// Handlers run inside the frame's input phase; a failure thrown by one is logged and ends only
// that call. The hooks follow the engine's Handle<Event> naming (see core/scene/Component.h).
//
//   HandlePointerDown   the pointer went down on the element.
//   HandlePointerUp     the pointer that went down on it was released (wherever it is now).
//   HandlePointerClick  released over the same element it went down on, without a drag.
//   HandleBeginDrag     the pressed pointer first moved past the drag threshold.
//   HandleDrag          each move of the pointer from then on (the crossing move included).
//   HandleEndDrag       the pointer was released after dragging (after HandlePointerUp).
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void HandlePointerDown(const PointerEventData& event) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void HandlePointerUp(const PointerEventData& event) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void HandlePointerClick(const PointerEventData& event) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void HandleBeginDrag(const PointerEventData& event) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void HandleDrag(const PointerEventData& event) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void HandleEndDrag(const PointerEventData& event) = 0;
};
