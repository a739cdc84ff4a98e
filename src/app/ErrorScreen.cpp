/*
 * Turns a failure at start into text and a small screen built from ordinary scene objects.
 * FailureText reduces a caught exception to a string, the form that both ReportBrokenData and
 * BuildErrorScreen take. The screen ends nothing itself: its button only asks the runtime to quit.
 */
#include "app/ErrorScreen.h"

#include <cstdio>

#include "core/scene/Runtime.h"
#include "core/services/Log.h"
#include "core/ui/Canvas.h"
#include "core/ui/Image.h"
#include "core/ui/PointerEvents.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"

namespace {
class QuitButton : public Component, public PointerClickHandler {
  CAROM_COMPONENT(QuitButton)
 public:
  // Goes to the current runtime, not to the one BuildErrorScreen was given, so the two must be the
  // same for the button to work.
  void HandlePointerClick(const PointerEventData&) override { Runtime::Current().RequestQuit(); }
};

RectTransform* Box(Runtime& runtime, const char* name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                    Vec2 pivot, Vec2 anchored, Vec2 size) {
  SceneObject* o = runtime.CreateObject(name, parent);
  auto* r = o->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetPivot(pivot);
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(anchored);
  return r;
}

Text* Label(SceneObject* o, const std::string& text, float size, Text::Alignment align) {
  auto* t = o->AddComponent<Text>(text);
  t->FontSize = size;
  t->Align = align;
  return t;
}
}  // namespace

std::string FailureText(std::exception_ptr failure) {
  try {
    // Rethrowing a null pointer is undefined behaviour, so null skips to the fallback text at the
    // end.
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    Log::Write("Failure in the error screen: the failure is no std::exception, so it has no message to show");
  }
  return "unknown failure";
}

void ReportBrokenData(const std::string& message) {
  Log::Write("Cannot run the game: " + message);
  // The message is an argument, not the format, so a percent sign in it prints as it is.
  std::fprintf(stderr, "carom-keep: %s\n", message.c_str());
}

SceneObject* BuildErrorScreen(Runtime& runtime, const std::string& message) {
  // The broken scene's objects go at the end of the next frame; the screen is drawn above them
  // until then.
  for (SceneObject* root : runtime.Roots())
    if (!root->IsTemplate()) runtime.Destroy(root);
  // The time scale belongs to the runtime and outlives the destroyed objects, so a value the
  // broken scene set would otherwise stay.
  runtime.SetTimeScale(1.0f);

  // Created after the loop above, which would otherwise destroy this root too.
  SceneObject* root = runtime.CreateObject("ErrorScreen");
  root->MarkSurviveLoads();
  root->AddComponent<Canvas>()->SortOrder = 2000;
  SceneObject* back = Box(runtime, "Background", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->Object();
  auto* fill = back->AddComponent<Image>();
  fill->Color = {0.12f, 0.1f, 0.14f, 1.0f};
  fill->RaycastTarget = false;

  SceneObject* title = Box(runtime, "Title", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-120, 100})->Object();
  Label(title, "The game's data has an error", 64, Text::Alignment::MiddleCenter);
  // The message stretches with the screen, 620 shorter and shifted up by 60: 250 stay free above,
  // where the title ends at 220, and 370 below, where the button reaches 310.
  SceneObject* body = Box(runtime, "Message", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 60}, {-120, -620})->Object();
  Text* text = Label(body, message, 40, Text::Alignment::UpperLeft);
  text->Bold = false;

  SceneObject* button = Box(runtime, "Quit", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 160}, {420, 150})->Object();
  auto* face = button->AddComponent<Image>();
  face->Color = {0.85f, 0.3f, 0.25f, 1.0f};
  button->AddComponent<QuitButton>();
  SceneObject* caption = Box(runtime, "Caption", button, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->Object();
  Label(caption, "Quit", 64, Text::Alignment::MiddleCenter);
  return button;
}
