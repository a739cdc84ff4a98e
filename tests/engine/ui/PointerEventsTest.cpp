#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ui/PointerEvents.h"
#include "engine/ui/UiFixture.h"

namespace {
// Writes every event it receives into a shared journal as "<name> <event> <pointer>".
class PointerRecorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
  CAROM_COMPONENT(PointerRecorder)

 public:
  std::vector<std::string>* journal = nullptr;
  std::vector<PointerEventData> events;
  bool throwOnDown = false;

  void HandlePointerDown(const PointerEventData& e) override {
    Note("down", e);
    if (throwOnDown) throw std::runtime_error("handler failed");
  }
  void HandlePointerUp(const PointerEventData& e) override { Note("up", e); }
  void HandlePointerClick(const PointerEventData& e) override { Note("click", e); }
  void HandleBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void HandleDrag(const PointerEventData& e) override { Note("drag", e); }
  void HandleEndDrag(const PointerEventData& e) override { Note("end", e); }

 private:
  void Note(const char* what, const PointerEventData& e) {
    events.push_back(e);
    if (journal) journal->push_back(Object()->Name() + " " + what + " " + std::to_string(e.PointerId));
  }
};

struct PointerWorld : UiWorld {
  std::vector<std::string> journal;
  PointerRecorder* Listen(SceneObject* o) {
    auto* r = o->AddComponent<PointerRecorder>();
    r->journal = &journal;
    return r;
  }
  // Screen pixel of a canvas-centre-relative canvas position (scale 0.5 at 540 x 960).
  static Vec3 At(float x, float y) { return {270 + x * 0.5f, 480 + y * 0.5f, 0}; }
  std::vector<std::string> Take() {
    Frame();
    std::vector<std::string> out;
    out.swap(journal);
    return out;
  }
};
using Journal = std::vector<std::string>;
}  // namespace

TEST(PointerEvents, AreDeliveredAtTheNextFramesInputPhase) {
  PointerWorld w;
  w.Listen(w.Button("A", {0, 0}, {200, 200}));
  w.input->Down(-1, w.At(0, 0));
  EXPECT_TRUE(w.journal.empty());
  EXPECT_EQ(w.input->Queued(), 1u);
  EXPECT_EQ(w.Take(), (Journal{"A down -1"}));
}

TEST(PointerEvents, PressAndReleaseInPlaceIsAClickWithoutDrag) {
  PointerWorld w;
  PointerRecorder* a = w.Listen(w.Button("A", {0, 0}, {200, 200}));
  w.input->Down(3, w.At(0, 0));
  w.input->Move(3, w.At(8, 0));  // 4 pixels: under the 10-pixel threshold
  w.input->Up(3, w.At(8, 0));
  EXPECT_EQ(w.Take(), (Journal{"A down 3", "A up 3", "A click 3"}));
  EXPECT_EQ(a->events.back().PressPosition, w.At(0, 0));
  EXPECT_EQ(a->events.back().Position, w.At(8, 0));
}

TEST(PointerEvents, MovingPastTheThresholdDragsAndCancelsTheClick) {
  PointerWorld w;
  PointerRecorder* a = w.Listen(w.Button("A", {0, 0}, {200, 200}));
  w.input->Down(-1, w.At(0, 0));
  w.input->Move(-1, w.At(10, 0));  // 5 px
  w.input->Move(-1, w.At(30, 0));  // 15 px: crosses
  w.input->Move(-1, w.At(40, 0));
  w.input->Up(-1, w.At(40, 0));
  EXPECT_EQ(w.Take(), (Journal{"A down -1", "A begin -1", "A drag -1", "A drag -1", "A up -1", "A end -1"}));
  const PointerEventData& drag = a->events[2];
  EXPECT_TRUE(drag.Dragging);
  EXPECT_EQ(drag.PressPosition, w.At(0, 0));
  EXPECT_EQ(drag.Position, w.At(30, 0));
  EXPECT_EQ(drag.Delta, w.At(30, 0) - w.At(10, 0));
}

TEST(PointerEvents, ReleaseOverAnotherElementGoesUpToThePressedOneWithoutClick) {
  PointerWorld w;
  w.input->DragThreshold = 1000;
  w.Listen(w.Button("A", {-300, 0}, {200, 200}));
  w.Listen(w.Button("B", {300, 0}, {200, 200}));
  w.input->Down(-1, w.At(-300, 0));
  w.input->Up(-1, w.At(300, 0));
  EXPECT_EQ(w.Take(), (Journal{"A down -1", "A up -1"}));
}

TEST(PointerEvents, TopmostRaycastTargetTakesThePress) {
  PointerWorld w;
  w.Listen(w.Button("Field", {0, 0}, {1080, 1920}));
  w.Listen(w.Button("Under", {0, 0}, {300, 300}));
  SceneObject* over = w.Button("Over", {0, 0}, {300, 300});
  PointerRecorder* overRecorder = w.Listen(over);

  w.input->Down(-1, w.At(0, 0));
  w.input->Up(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"Over down -1", "Over up -1", "Over click -1"}));

  // Not a raycast target: the press falls through to the element beneath.
  over->GetComponent<Image>()->RaycastTarget = false;
  w.input->Down(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"Under down -1"}));
  w.input->Up(-1, w.At(0, 0));
  w.Take();

  // Outside both boxes only the field is hit.
  w.input->Down(-1, w.At(400, 400));
  EXPECT_EQ(w.Take(), (Journal{"Field down -1"}));
  (void)overRecorder;
}

TEST(PointerEvents, SwitchedOffElementsGetNothing) {
  PointerWorld w;
  w.Listen(w.Button("Field", {0, 0}, {1080, 1920}));
  SceneObject* button = w.Button("Button", {0, 0}, {300, 300});
  PointerRecorder* handler = w.Listen(button);

  // The scene object off: invisible to the pointer, the field beneath takes the press.
  button->SetActive(false);
  w.input->Down(1, w.At(0, 0));
  w.input->Up(1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"Field down 1", "Field up 1", "Field click 1"}));

  // The handler component off: the image still covers the field, but nothing reacts.
  button->SetActive(true);
  handler->SetEnabled(false);
  w.input->Down(1, w.At(0, 0));
  w.input->Up(1, w.At(0, 0));
  EXPECT_EQ(w.Take(), Journal{});

  // The image off: the field takes it again.
  handler->SetEnabled(true);
  button->GetComponent<Image>()->SetEnabled(false);
  w.input->Down(1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"Field down 1"}));
}

TEST(PointerEvents, HandlerSwitchedOffWhilePressedGetsNoRelease) {
  PointerWorld w;
  PointerRecorder* a = w.Listen(w.Button("A", {0, 0}, {200, 200}));
  w.input->Down(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"A down -1"}));
  a->SetEnabled(false);
  w.input->Up(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), Journal{});
}

TEST(PointerEvents, GoToTheNearestHandlerUpTheHierarchy) {
  PointerWorld w;
  SceneObject* button = w.Button("Button", {0, 0}, {400, 200});
  w.Listen(button);
  // An icon on the button takes the hit; the button's handler receives it.
  w.Button("Icon", {0, 0}, {100, 100}, button);
  w.input->Down(-1, w.At(0, 0));
  w.input->Up(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"Button down -1", "Button up -1", "Button click -1"}));
}

TEST(PointerEvents, ElementScaledToZeroIsNotHit) {
  PointerWorld w;
  w.Listen(w.Button("Field", {0, 0}, {1080, 1920}));
  SceneObject* bar = w.Button("Bar", {0, 0}, {300, 300});
  w.Listen(bar);
  bar->SetLocalScale(Vec3::Zero());
  w.input->Down(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"Field down -1"}));
}

TEST(PointerEvents, EveryPointerIsTrackedOnItsOwn) {
  PointerWorld w;
  PointerRecorder* field = w.Listen(w.Button("Field", {0, 0}, {1080, 1920}));
  w.Listen(w.Button("Button", {300, -600}, {200, 200}));
  // Finger 0 drags the field while finger 1 taps the button.
  w.input->Down(0, w.At(0, 0));
  w.input->Down(1, w.At(300, -600));
  w.input->Move(0, w.At(100, 0));
  w.input->Move(1, w.At(304, -600));
  w.input->Up(1, w.At(304, -600));
  w.input->Move(0, w.At(200, 0));
  w.input->Up(0, w.At(200, 0));
  EXPECT_EQ(w.Take(), (Journal{"Field down 0", "Button down 1", "Field begin 0", "Field drag 0", "Button up 1",
                               "Button click 1", "Field drag 0", "Field up 0", "Field end 0"}));
  EXPECT_EQ(field->events.back().PressPosition, w.At(0, 0));
  // A second finger on the field while the first is held gets its own press.
  w.input->Down(0, w.At(0, 0));
  w.input->Down(1, w.At(-100, 100));
  w.input->Up(1, w.At(-100, 100));
  EXPECT_EQ(w.Take(), (Journal{"Field down 0", "Field down 1", "Field up 1", "Field click 1"}));
  EXPECT_EQ(field->events.back().PressPosition, w.At(-100, 100));
}

TEST(PointerEvents, StrayEventsAreIgnored) {
  PointerWorld w;
  w.Listen(w.Button("A", {0, 0}, {200, 200}));
  w.input->Move(-1, w.At(0, 0));
  w.input->Up(-1, w.At(0, 0));
  w.input->Down(-1, w.At(0, 0));
  w.input->Down(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"A down -1"}));
}

TEST(PointerEvents, AFailingHandlerIsLoggedAndTheNextEventsStillArrive) {
  PointerWorld w;
  PointerRecorder* a = w.Listen(w.Button("A", {0, 0}, {200, 200}));
  a->throwOnDown = true;
  w.input->Down(-1, w.At(0, 0));
  w.input->Up(-1, w.At(0, 0));
  EXPECT_EQ(w.Take(), (Journal{"A down -1", "A up -1", "A click -1"}));
  EXPECT_EQ(w.runtime.FailureCount(), 1u);
}

// The game is laid out for 9 : 16; a window wider than that keeps that shape for the play area,
// centred, and the canvas its 1080 x 1920 reference units. A phone held upright, up to 9 : 20, is
// all play area, the canvas 1080 wide and taller; taller still, 9 : 20 of it, centred.
TEST(PlayArea, AnyWindowShapeGetsACentredPlayAreaFromNineBySixteenToNineByTwenty) {
  struct Case {
    int windowW, windowH;
    Rect area;  // worked out by hand: the full height (or width) and 9 : 16 (9 : 20) of it, centred
    float canvasH = 1920;
  } const cases[] = {
      {540, 960, {0, 0, 540, 960}},
      {1080, 1920, {0, 0, 1080, 1920}},
      {1080, 1080, {236, 0, 608, 1080}},   // 1080 x 9 / 16 = 607.5
      {1920, 1080, {656, 0, 608, 1080}},
      {390, 844, {0, 0, 390, 844}, 2337},  // 19.5 : 9: 1080 x 844 / 390 = 2337.2
      {412, 915, {0, 0, 412, 915}, 2398},  // 1080 x 915 / 412 = 2398.5
      {1080, 2400, {0, 0, 1080, 2400}, 2400},
      {540, 1400, {0, 100, 540, 1200}, 2400},  // past 9 : 20: bars above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH));
    Screen::SetWindowSize(c.windowW, c.windowH);
    EXPECT_EQ(Screen::PlayArea(), c.area);
    EXPECT_EQ(Screen::Width(), static_cast<int>(c.area.width));
    EXPECT_EQ(Screen::Height(), static_cast<int>(c.area.height));
    EXPECT_EQ(Screen::WindowWidth(), c.windowW);
    EXPECT_NEAR(Canvas::Size().x, 1080.0f, 2.0f);
    EXPECT_NEAR(Canvas::Size().y, c.canvasH, 2.0f);
    EXPECT_EQ(Screen::FromWindow({c.area.x + 10, c.area.y + 20, 0}), (Vec3{10, 20, 0}));
    EXPECT_TRUE(Screen::Contains(Screen::FromWindow({c.windowW * 0.5f, c.windowH * 0.5f, 0})));
    EXPECT_EQ(Screen::Contains(Screen::FromWindow({1, c.windowH * 0.5f, 0})), c.area.x == 0);
  }
  Screen::SetSize(540, 960);
}

// A phone's cut-outs, given as insets from the window's edges, leave the safe area; the part of an
// inset that lies on a bar beside the play area takes nothing from it.
TEST(PlayArea, TheSafeAreaIsThePlayAreaLessTheInsetsThatReachIntoIt) {
  struct Case {
    int windowW, windowH;
    float top, right, bottom, left;
    Rect safe;  // in play-area pixels, worked out by hand
  } const cases[] = {
      {390, 844, 47, 0, 34, 0, {0, 34, 390, 763}},
      {844, 390, 0, 47, 21, 47, {0, 21, 219, 369}},   // landscape: 219 wide from x 312; the side insets fall on the bars
      {540, 1400, 120, 0, 40, 0, {0, 0, 540, 1180}},  // bars of 100 above and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.windowW) + " x " + std::to_string(c.windowH));
    Screen::SetWindowSize(c.windowW, c.windowH);
    Screen::SetSafeAreaInsets(c.top, c.right, c.bottom, c.left);
    EXPECT_EQ(Screen::SafeArea(), c.safe);
  }
  Screen::SetSafeAreaInsets(0, 0, 0, 0);
  Screen::SetSize(540, 960);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
}

// Something parked beside the play area (a panel slid off to x 2000) is not drawn there, so it
// must not take a press there either; presses inside still reach what is under them.
TEST(PlayArea, APressBesideThePlayAreaReachesNothingThoughAnElementLiesThere) {
  PointerWorld w;
  Screen::SetWindowSize(1920, 1080);  // play area 608 x 1080 from x 656
  w.Listen(w.Button("Parked", {2000, 0}, {1080, 1920}));
  w.Listen(w.Button("Centre", {0, 0}, {200, 200}));
  w.Frame();
  const Vec3 beside = Screen::FromWindow({1900, 540, 0});  // over the parked element
  EXPECT_EQ(Canvas::RaycastAll(beside), nullptr);
  w.input->Down(0, beside);
  w.input->Up(0, beside);
  EXPECT_EQ(w.Take(), Journal{});
  const Vec3 middle = Screen::FromWindow({960, 540, 0});
  w.input->Down(0, middle);
  w.input->Up(0, middle);
  EXPECT_EQ(w.Take(), (Journal{"Centre down 0", "Centre up 0", "Centre click 0"}));
  Screen::SetSize(540, 960);
}
