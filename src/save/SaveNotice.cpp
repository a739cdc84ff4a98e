/*
 * Builds a hidden message on its own canvas and polls the save failure count on each update. The
 * first count above zero shows the message and starts a countdown that hides it again.
 */
#include "save/SaveNotice.h"

#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"
#include "core/scene/Time.h"
#include "core/ui/Canvas.h"
#include "core/ui/RectTransform.h"
#include "core/ui/Text.h"
#include "save/SaveFile.h"

CAROM_DECLARE(SaveNotice, d) { (void)d; }

SaveNotice* SaveNotice::Create(Runtime& runtime) {
  SceneObject* root = runtime.CreateObject("SaveNotice");
  root->MarkSurviveLoads();
  root->AddComponent<Canvas>()->SortOrder = 1000;
  SceneObject* label = runtime.CreateObject("Message", root);
  auto* rect = label->AddComponent<RectTransform>();
  rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  rect->SetPivot({0.5f, 1.0f});
  rect->SetSizeDelta({-80.0f, 80.0f});
  rect->SetAnchoredPosition({0.0f, -420.0f});  // below the top panel and the shop button
  auto* text = label->AddComponent<Text>(kMessage);
  text->FontSize = 48.0f;
  text->ShadowColor = {0, 0, 0, 0.8f};
  // Only the label is switched off; the root holding this component stays active, so HandleUpdate
  // can run and show the label later.
  label->SetActive(false);
  auto* notice = root->AddComponent<SaveNotice>();
  notice->_text = text;
  return notice;
}

bool SaveNotice::IsShowing() const { return _text && _text->Object()->ActiveSelf(); }

void SaveNotice::HandleUpdate() {
  Text* text = _text.Get();
  if (!text) return;
  // The _shown latch is never reset, so a count that stays above zero cannot reopen the message.
  if (!_shown && SaveFile::FailureCount() > 0) {
    _shown = true;
    _left = kShowSeconds;
    text->Object()->SetActive(true);
    return;
  }
  if (_left <= 0) return;
  _left -= Time::UnscaledDeltaTime();
  if (_left <= 0) text->Object()->SetActive(false);
}
