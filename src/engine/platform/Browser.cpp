#include "engine/platform/Browser.h"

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

void Vibrate(unsigned milliseconds) {
  EM_ASM({
    if (navigator.vibrate) navigator.vibrate($0);
  }, milliseconds);
}

void ShowError(const std::string& message) {
  EM_ASM({
    if (Module.caromShowError) Module.caromShowError(UTF8ToString($0));
  }, message.c_str());
}
#else
void PersistData() {}
void Vibrate(unsigned) {}
void ShowError(const std::string&) {}
#endif
}  // namespace Browser
