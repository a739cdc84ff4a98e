#pragma once
#include "core/Signal.h"
#include "core/scene/Component.h"

// Initialises the social network client and reports app activation at start and at every resume.
// Keeps its scene object alive across scene loads.
class SocialInit : public Component {
  CAROM_COMPONENT(SocialInit)

 protected:
  void HandleCreate() override;

 private:
  void OnApplicationPause(bool pauseStatus);
  void Activate();

  ScopedConnection _onPause;
};
