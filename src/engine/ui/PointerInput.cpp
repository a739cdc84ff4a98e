/*
 * Queues pointer samples and, at each poll, turns them into down, drag, up and click calls on
 * components. Inject adds to the queue, PollInput takes samples off, and Deliver updates the
 * record of the pressed pointer, which holds the press position and the targets found at the
 * press. Later events go to those noted targets, even when the pointer has left them; a click
 * alone needs a second raycast. A record lasts from Down until Up or Reset.
 */
#include "core/ui/PointerInput.h"

#include <algorithm>

#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"

namespace {
PointerInput* g_current = nullptr;

// The nearest active, enabled component implementing H on the object or up its parents.
template <class H>
Component* FindHandler(SceneObject* object) {
  for (SceneObject* o = object; o; o = o->Parent())
    for (auto& c : o->Components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
  return nullptr;
}
}  // namespace

PointerInput::PointerInput(Runtime& runtime) : _runtime(runtime) {
  _queue.reserve(64);
  _pointers.reserve(10);
  _runtime.AddSystem(this);
  g_current = this;
}

PointerInput::~PointerInput() {
  _runtime.RemoveSystem(this);
  if (g_current == this) g_current = nullptr;
}

PointerInput* PointerInput::Current() {
  if (g_current && Runtime::TryCurrent() == &g_current->_runtime) return g_current;
  return nullptr;
}

void PointerInput::Inject(PointerAction action, int pointerId, Vec3 position) {
  // Time is left 0 here; PollInput stamps it at delivery.
  _queue.push_back({0, pointerId, action, {position.x, position.y, 0}});
}

void PointerInput::Reset() {
  _queue.clear();
  _queueHead = 0;
  _pointers.clear();
}

void PointerInput::PollInput() {
  // Handlers may inject more; those wait for the next frame.
  const size_t count = Queued();
  // The second test covers a handler that calls Reset, which empties the queue under this loop.
  for (size_t i = 0; i < count && _queueHead < _queue.size(); ++i) {
    // Copied out and counted before delivery, because a handler's Inject may reallocate the queue.
    PointerSample s = _queue[_queueHead++];
    s.Time = _runtime.UnscaledTimeSinceStart();
    Deliver(s);
  }
  _queue.erase(_queue.begin(), _queue.begin() + static_cast<std::ptrdiff_t>(_queueHead));
  _queueHead = 0;
}

PointerInput::PointerList::const_iterator PointerInput::FindPointer(int pointerId) const {
  return std::find_if(_pointers.begin(), _pointers.end(), [&](const auto& p) { return p.first == pointerId; });
}

namespace {
// Delivers to a target noted earlier, if its object still lives and the component is still on.
template <class H, class Call>
void Send(Runtime& runtime, ObjectId id, Component* component, const char* where, Call call) {
  // The id must be checked before the component is touched, since the pointer may dangle once its
  // object is gone.
  if (!component || !ObjectTable::IsAlive(id) || !component->IsActiveAndEnabled()) return;
  auto* handler = dynamic_cast<H*>(component);
  // Begin-drag and end-drag go to the component noted as DragHandler, which need not implement
  // them.
  if (!handler) return;
  runtime.Guard(where, [&] { call(*handler); });
}
}  // namespace

void PointerInput::Deliver(const PointerSample& s) {
  auto it = _pointers.begin() + (FindPointer(s.PointerId) - _pointers.cbegin());
  const bool pressed = it != _pointers.end();
  // Drops a second Down for a pressed pointer, and a Move or Up for one that is not pressed.
  if ((s.Action == PointerAction::Down) == pressed) return;
  if (s.Action == PointerAction::Move && !pressed) return;
  if (OnDelivered) OnDelivered(s);

  PointerEventData e;
  e.PointerId = s.PointerId;
  e.Position = s.Position;

  auto noteTarget = [](Component* c) { return Target{c ? c->ObjectIdentity() : ObjectId{}, c}; };

  if (s.Action == PointerAction::Down) {
    Pointer p;
    p.press = p.last = s.Position;
    SceneObject* hit = Canvas::RaycastAll(s.Position);
    if (hit) {
      p.hit = hit->Id();
      p.down = noteTarget(FindHandler<PointerDownHandler>(hit));
      p.up = noteTarget(FindHandler<PointerUpHandler>(hit));
      p.click = noteTarget(FindHandler<PointerClickHandler>(hit));
      p.drag = noteTarget(FindHandler<DragHandler>(hit));
    }
    Target down = p.down;
    // Recorded even when nothing was hit, so that the matching Up is accepted.
    _pointers.emplace_back(s.PointerId, p);
    e.PressPosition = s.Position;
    Send<PointerDownHandler>(_runtime, down.object, down.component, "pointer down",
                             [&](PointerDownHandler& h) { h.HandlePointerDown(e); });
    return;
  }

  Pointer& p = it->second;
  e.PressPosition = p.press;
  e.Delta = s.Position - p.last;
  p.last = s.Position;

  if (s.Action == PointerAction::Move) {
    // Distance counts from the press and not from the last sample, so slow movement adds up: with
    // a threshold of 10, three steps of 4 in one direction start the drag at 12.
    if (!p.dragging && (s.Position - p.press).Magnitude() >= DragThreshold) {
      p.dragging = true;
      e.Dragging = true;
      Target d = p.drag;
      Send<BeginDragHandler>(_runtime, d.object, d.component, "begin drag",
                             [&](BeginDragHandler& h) { h.HandleBeginDrag(e); });
    }
    e.Dragging = p.dragging;
    if (p.dragging) {
      Target d = p.drag;
      Send<DragHandler>(_runtime, d.object, d.component, "drag", [&](DragHandler& h) { h.HandleDrag(e); });
    }
    return;
  }

  // Up: the pointer's record goes first, so a handler that injects sees it released.
  Pointer done = p;
  *it = std::move(_pointers.back());
  _pointers.pop_back();
  e.Dragging = done.dragging;
  Send<PointerUpHandler>(_runtime, done.up.object, done.up.component, "pointer up",
                         [&](PointerUpHandler& h) { h.HandlePointerUp(e); });
  if (!done.dragging && done.click.component) {
    SceneObject* now = Canvas::RaycastAll(s.Position);
    Component* clickNow = now ? FindHandler<PointerClickHandler>(now) : nullptr;
    // Handlers are compared, not objects: a press on one child and a release on another still
    // click when both lead up to the same handler. A finished drag never gets here.
    if (clickNow == done.click.component)
      Send<PointerClickHandler>(_runtime, done.click.object, done.click.component, "pointer click",
                                [&](PointerClickHandler& h) { h.HandlePointerClick(e); });
  }
  if (done.dragging) {
    Send<EndDragHandler>(_runtime, done.drag.object, done.drag.component, "end drag",
                         [&](EndDragHandler& h) { h.HandleEndDrag(e); });
  }
}
