#pragma once
#include "core/scene/Component.h"
#include "core/scene/Ref.h"

class Runtime;
class Text;

// Tells the player once per run that progress could not be saved: at the first failed save it
// shows "Progress could not be saved" near the top of the screen for a few seconds, on its own
// canvas above the game's. It takes no pointer hits, so play goes on under it, and it counts
// real seconds, so the pause screen does not hold it up.
class SaveNotice : public Component {
  CAROM_COMPONENT(SaveNotice)
 public:
  static constexpr const char* kMessage = "Progress could not be saved";
  static constexpr float kShowSeconds = 4.0f;

  // Builds the notice (hidden) on an object that survives scene loads.
  static SaveNotice* Create(Runtime& runtime);

  bool IsShowing() const;
  bool HasShown() const { return _shown; }

 protected:
  void HandleUpdate() override;

 private:
  Ref<Text> _text;
  bool _shown = false;
  float _left = 0;
};
