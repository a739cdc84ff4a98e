#pragma once
#include "core/scene/Component.h"

// Loads the scene at _buildIndex at its first frame. Holds the start-up scene's place until the
// level progression takes it over.
class LoadSceneOnStart : public Component {
  CAROM_COMPONENT(LoadSceneOnStart)

 public:
  int BuildIndex() const { return _buildIndex; }

 protected:
  void OnStart() override;

 private:
  int _buildIndex = 1;
};
