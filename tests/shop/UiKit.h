/*
 * Builds a small interface scene and plays one finger on it, so a test can check which element
 * takes a press. Tests add their own elements with Rect; Press and Release each feed one pointer
 * event and then run a frame. Taps that fall through to the field add to fieldTaps.
 */
#pragma once
#include <string>

#include "core/scene/Runtime.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/PointerInput.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Screen.h"
#include "flow/InputListener.h"
#include "support/RuntimeFixture.h"
#include "support/UiRect.h"

// A 540 x 960 screen with one canvas whose first child is the play field's pointer relay, so
// presses that no element above it takes reach InputListener.OnTap. Canvas units are twice the
// screen pixels.
class UiKit : public RuntimeFixture {
 protected:
  UiKit() : input(runtime) {
    Screen::SetSize(540, 960);
    Screen::ResetSafeArea();
    // OnTap is static and outlives the fixture, so the destructor must unsubscribe under the same
    // key, this.
    InputListener::OnTap.SubscribeCallback({}, this, [this](Vec3) { ++fieldTaps; });
    Runtime::BuildScope scope(runtime);
    canvas = runtime.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform* field = Rect("PlayField", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    field->Object()->AddComponent<Image>()->Color = {1, 1, 1, 0};
    field->Object()->AddComponent<InputListener>();
  }
  ~UiKit() override { InputListener::OnTap.UnsubscribeCallback(this); }

  RectTransform* Rect(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchored, Vec2 size,
                      SceneObject* parent = nullptr) {
    return UiRect(runtime, name, parent ? parent : canvas, {anchorMin, anchorMax, {}, anchored, size});
  }
  static Vec3 CentreOf(RectTransform& rect) {
    Vec3 corners[4];
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (0, 0) and (100, 40)
    // give (50, 20).
    rect.ScreenCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
  }
  void Press(Vec3 at) {
    input.Down(0, at);
    Step();
  }
  void Release(Vec3 at) {
    input.Up(0, at);
    Step();
  }
  void Tap(Vec3 at) {
    Press(at);
    Release(at);
  }
  void TapField() { Tap({270, 480, 0}); }

  PointerInput input;
  SceneObject* canvas = nullptr;
  int fieldTaps = 0;
};
