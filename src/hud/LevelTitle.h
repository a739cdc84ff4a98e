#pragma once
#include <string>

#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class DifficultyCurveSO;
class GameProcessManager;
class Text;

// The level's title on the start screen, and the badge that announces a hard level (the
// difficulty curve's Hard, with its HardLevelText) before its wave. Both go when the wave
// starts. "{level}" in _titleFormat stands for the level number.
class LevelTitle : public Component {
  CAROM_COMPONENT(LevelTitle)
 public:
  bool BadgeShown() const;

 protected:
  void HandleCreate() override;
  void HandleStart() override;

 private:
  void WaveStarted();

  // Scene fields.
  Ref<GameProcessManager> _levelFlow;
  TableRef<DifficultyCurveSO> _curve;
  Ref<Text> _title;
  Ref<SceneObject> _badge;
  Ref<Text> _badgeText;
  std::string _titleFormat = "LEVEL {level}";
  float _hideDuration = 0.3f;
  ScopedConnection _onStart;
};
