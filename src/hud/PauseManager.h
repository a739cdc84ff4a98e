#pragma once
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class RectTransform;
class TopPanel;

// The pause screen: a title that drops in from above and the resume and restart buttons that
// slide in from the sides, each over _duration seconds. The game keeps running while the screen
// slides in and stops (time scale 0) once it is in; resuming restarts the game time at once and
// slides the screen away, then switches it off.
//
// A slide's end applies its step only if the screen is still headed that way: a resume pressed
// while the screen slides in, or a pause pressed while it slides out, would otherwise stop the
// game behind a closed screen or switch an open screen off with the game stopped.
class PauseManager : public Component {
  CAROM_COMPONENT(PauseManager)
 public:
  static constexpr float kTitleParkedY = 2500.0f;
  static constexpr float kRestartParkedX = 1400.0f;
  static constexpr float kResumeParkedX = -1400.0f;

  // Opens the screen (the pause button's press).
  void LauncPause();
  // Closes it (the resume button's press; the restart button's too, before the level restarts).
  void Unpause();

  bool IsPause() const { return _isPause; }

 protected:
  void HandleEnable() override;

 private:
  // Scene fields.
  Ref<RectTransform> _pausePanel;
  Ref<RectTransform> _puseTextPanel;
  Ref<RectTransform> _restart;
  Ref<RectTransform> _resume;
  Ref<TopPanel> _topPanel;
  float _duration = 0;

  void SlideX(RectTransform& element, float x, bool completes, bool pausing);
  void SlideY(RectTransform& element, float y);

  float _textPanelY = 0;
  float _restartX = 0;
  float _resumeX = 0;
  bool _isPause = false;
  bool _enabledOnce = false;
};
