/*
 * Asks the runtime for one configured scene, after checking its build index.
 */
#include "flow/LoadSceneOnStart.h"

#include <stdexcept>
#include <string>

#include "core/registry/Declare.h"
#include "core/scene/Runtime.h"

void LoadSceneOnStart::OnStart() {
  Runtime& runtime = Runtime::Current();
  // With 4 scenes, indices 0 to 3 pass; the message gives both numbers so bad scene data is easy
  // to trace.
  if (_buildIndex < 0 || _buildIndex >= runtime.SceneCount())
    throw std::out_of_range("LoadSceneOnStart: no scene at build index " + std::to_string(_buildIndex) + " (the build has " +
                            std::to_string(runtime.SceneCount()) + ")");
  runtime.LoadScene(_buildIndex);
}

CAROM_DECLARE(LoadSceneOnStart, d) { d.Field("_buildIndex", &LoadSceneOnStart::_buildIndex); }
