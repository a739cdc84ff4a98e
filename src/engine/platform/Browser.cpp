#include "engine/platform/Browser.h"

#include "core/ui/Screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Browser {
#ifdef __EMSCRIPTEN__
// The page's script (web/carom.js) owns IndexedDB; it batches the copies made in one frame.
void PersistData() {
  EM_ASM({
    if (Module.caromPersist) Module.caromPersist();
  });
}

// The page lets a vibration through only after the player's first touch (browsers refuse it
// before, with a warning each time).
void Vibrate(unsigned milliseconds) {
  EM_ASM({
    if (Module.caromVibrate) Module.caromVibrate($0);
  }, milliseconds);
}

void ApplySafeArea(int width, int height) {
  double f[4];  // top, right, bottom, left as fractions of the viewport
  for (int i = 0; i < 4; ++i)
    f[i] = EM_ASM_DOUBLE({
      const inset = Module.caromSafeArea ? Module.caromSafeArea()[$0] : 0;
      return Number.isFinite(inset) ? inset : 0;
    }, i);
  Screen::SetSafeAreaInsets(static_cast<float>(f[0] * height), static_cast<float>(f[1] * width),
                            static_cast<float>(f[2] * height), static_cast<float>(f[3] * width));
}

void ShowError(const std::string& message) {
  EM_ASM({
    if (Module.caromShowError) Module.caromShowError(UTF8ToString($0));
  }, message.c_str());
}
#else
void PersistData() {}
void Vibrate(unsigned) {}
void ApplySafeArea(int, int) {}
void ShowError(const std::string&) {}
#endif
}  // namespace Browser
