/*
 * Slides the title and two buttons between their places in the scene and parked spots. LauncPause
 * and Unpause set _isPause before starting any slide, and the end-of-slide callbacks read it to
 * decide whether their step still applies. HandleEnable has to run before either, since it records
 * the places the slides return to.
 */
#include "hud/PauseManager.h"

#include "core/scene/Time.h"
#include "core/tween/Tweens.h"
#include "core/ui/RectTransform.h"
#include "hud/TopPanel.h"
#include "core/registry/Declare.h"

void PauseManager::HandleEnable() {
  if (_enabledOnce) return;
  _enabledOnce = true;
  // Read before parking; the other way round the parked spots would be stored as the open ones.
  _textPanelY = _puseTextPanel->AnchoredY();
  _restartX = _restart->AnchoredX();
  _resumeX = _resume->AnchoredX();
  // Parking also zeroes the other axis, which the slides never touch, so an offset there in the
  // scene is lost.
  _puseTextPanel->SetAnchoredPosition({0, kTitleParkedY});
  _restart->SetAnchoredPosition({kRestartParkedX, 0});
  _resume->SetAnchoredPosition({kResumeParkedX, 0});
}

void PauseManager::LauncPause() {
  _isPause = true;
  _pausePanel->Object()->SetActive(true);
  _topPanel->HidePauseButton();
  SlideY(*_puseTextPanel, _textPanelY);
  SlideX(*_resume, _resumeX, false, true);
  // Only the restart button's slide carries the end step, so it runs once per opening; all three
  // slides share _duration.
  SlideX(*_restart, _restartX, true, true);
}

void PauseManager::Unpause() {
  _isPause = false;
  Time::SetTimeScale(1);
  _topPanel->ShowPauseButton();
  SlideY(*_puseTextPanel, kTitleParkedY);
  SlideX(*_resume, kResumeParkedX, false, false);
  SlideX(*_restart, kRestartParkedX, true, false);
}

void PauseManager::SlideX(RectTransform& element, float x, bool completes, bool pausing) {
  RectTransform* rect = &element;
  Tween slide = Tweens::Anchored(rect->Object(), [rect] { return rect->AnchoredX(); },
                                 [rect](float v) { rect->SetAnchoredX(v); }, x, _duration);
  if (!completes) return;
  if (pausing) {
    slide.OnComplete([this] {
      if (_isPause) Time::SetTimeScale(0);
    });
  } else {
    slide.OnComplete([this] {
      if (!_isPause) _pausePanel->Object()->SetActive(false);
    });
  }
}

void PauseManager::SlideY(RectTransform& element, float y) {
  RectTransform* rect = &element;
  Tweens::Anchored(rect->Object(), [rect] { return rect->AnchoredY(); }, [rect](float v) { rect->SetAnchoredY(v); }, y,
                   _duration);
}

CAROM_DECLARE(PauseManager, d) {
  d.Required("_pausePanel", &PauseManager::_pausePanel)
      .Required("_puseTextPanel", &PauseManager::_puseTextPanel)
      .Required("_restart", &PauseManager::_restart)
      .Required("_resume", &PauseManager::_resume)
      .Required("_topPanel", &PauseManager::_topPanel)
      .Field("_duration", &PauseManager::_duration)
      .Operation("LauncPause", &PauseManager::LauncPause)
      .Operation("Unpause", &PauseManager::Unpause);
}
