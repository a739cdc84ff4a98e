/*
 * Sends queued pointer input through a small canvas and checks which presses the play field's
 * listener relays, in what order and with what positions. The canvas has a full-size field with
 * the listener and a plain image above its centre that stands in for a button. Input calls are
 * queued and take effect in the next Step, so a test queues a gesture, steps once and compares the
 * log. The listener's signals are static, so the fixture must unsubscribe its log before the log
 * is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "flow/InputListener.h"
#include "support/RuntimeFixture.h"

namespace {
// Every relayed signal as "Tap x,y,z" in order.
struct SignalLog {
  std::vector<std::string> lines;
  void Tap(Vec3 p) { Add("Tap", p); }
  void Drag(Vec3 p) { Add("Drag", p); }
  void Up(Vec3 p) { Add("Up", p); }
  void Add(const char* what, Vec3 p) {
    // Positions are cut to whole numbers, which keeps the expected strings exact; the inputs here
    // are whole pixels.
    lines.push_back(std::string(what) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + "," +
                    std::to_string(int(p.z)));
  }
  // Searching backwards from position 0 can match at the start of the line alone, and the added
  // space keeps one name from matching a longer one.
  int Count(const std::string& what) const {
    int n = 0;
    for (auto& l : lines) n += l.rfind(what + " ", 0) == 0;
    return n;
  }
};

class InputListenerTest : public RuntimeFixture {
 protected:
  InputListenerTest() : input(runtime) {
    Screen::SetSize(540, 960);  // canvas scale 0.5
    SceneObject* canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* field = runtime.CreateObject("PlayField", canvas);
    auto* rect = field->AddComponent<RectTransform>();
    // Anchors at opposite corners with no extra size stretch the field over the whole canvas.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    field->AddComponent<Image>();
    field->AddComponent<InputListener>();
    // A 200 x 200 button in the middle of the canvas, drawn after (above) the play field:
    // pixels 220..320 x 430..530.
    SceneObject* button = runtime.CreateObject("Button", canvas);
    button->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    // It has no listener: its image alone is enough to take a press away from the field beneath.
    button->AddComponent<Image>();

    InputListener::OnTap.Subscribe(&log, &SignalLog::Tap);
    InputListener::OnDrag.Subscribe(&log, &SignalLog::Drag);
    InputListener::OnUp.Subscribe(&log, &SignalLog::Up);
  }
  ~InputListenerTest() override {
    InputListener::OnTap.Unsubscribe(&log, &SignalLog::Tap);
    InputListener::OnDrag.Unsubscribe(&log, &SignalLog::Drag);
    InputListener::OnUp.Unsubscribe(&log, &SignalLog::Up);
  }

  PointerInput input;
  SignalLog log;
};
}  // namespace

TEST_F(InputListenerTest, PressDragReleaseRelaysScreenPositionsWithZeroDepth) {
  input.Down(0, {100, 800, 0});
  input.Move(0, {100, 700, 0});
  input.Move(0, {140, 600, 0});
  // All four events wait for the same Step. Both moves must come out separately, not merged into
  // the last position.
  input.Up(0, {140, 600, 0});
  Step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Tap 100,800,0", "Drag 100,700,0", "Drag 140,600,0", "Up 140,600,0"}));
}

TEST_F(InputListenerTest, APressWithoutMovementRaisesTapAndUpButNoDrag) {
  input.Down(-1, {60, 100, 0});
  input.Move(-1, {62, 101, 0});  // inside the drag threshold
  input.Up(-1, {62, 101, 0});
  Step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Tap 60,100,0", "Up 62,101,0"}));
}

TEST_F(InputListenerTest, APressTakenByAButtonAboveRaisesNothing) {
  input.Down(0, {270, 480, 0});
  input.Move(0, {100, 200, 0});  // dragged off the button onto the field: still the button's press
  input.Up(0, {100, 200, 0});
  Step();
  // The message is evaluated only when the check fails, and then there is a line for front() to
  // return.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  // x = 200 is 20 pixels left of the button's edge at 220.
  input.Down(0, {200, 480, 0});  // just beside the button: the field's
  Step();
  EXPECT_EQ(log.Count("Tap"), 1);
}

TEST_F(InputListenerTest, ASecondFingerIsRelayedLikeTheFirst) {
  input.Down(0, {100, 800, 0});
  // This frame delivers the first press by itself, so the second finger comes down while the first
  // is held.
  Step();
  input.Down(1, {400, 200, 0});
  input.Move(1, {400, 100, 0});
  input.Up(1, {400, 100, 0});
  input.Move(0, {100, 600, 0});
  input.Up(0, {100, 600, 0});
  Step();
  // The second finger's whole gesture falls inside the first one's, and neither ends or delays the
  // other.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Tap 100,800,0", "Tap 400,200,0", "Drag 400,100,0", "Up 400,100,0",
                                                 "Drag 100,600,0", "Up 100,600,0"}));
}

TEST_F(InputListenerTest, ASwitchedOffListenerRelaysNothing) {
  // Switched off before the press, so neither the tap nor the release may get through.
  runtime.FindFirst<InputListener>()->SetEnabled(false);
  input.Down(0, {100, 800, 0});
  input.Up(0, {100, 800, 0});
  Step();
  EXPECT_TRUE(log.lines.empty());
}
