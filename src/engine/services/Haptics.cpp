#include "core/services/Haptics.h"

#include <SDL.h>

#include <string>

#include "core/services/Log.h"
#include "engine/platform/Browser.h"

namespace {
// Rumble strengths (low- and high-frequency motor, 0..65535) and lengths of the presets: a
// selection is a faint tick, a light impact a short knock.
struct Rumble {
  Uint16 low, high;
  Uint32 milliseconds;
};
Rumble RumbleOf(Haptics::Preset preset) {
  switch (preset) {
    case Haptics::Preset::Selection: return {0x1800, 0x3000, 25};
    case Haptics::Preset::LightImpact: return {0x4000, 0x6000, 45};
  }
  return {0, 0, 0};
}

struct Devices {
  bool open = false;
  SDL_GameController* controller = nullptr;
};
Devices& Controllers() {
  static Devices devices;
  return devices;
}

void Release(Devices& d) {
  if (d.controller) SDL_GameControllerClose(d.controller);
  d.controller = nullptr;
}

// The controller kept from an earlier vibration while it stays attached, else the first connected
// one that can rumble.
SDL_GameController* Controller(Devices& d) {
  if (!d.open) return nullptr;
  if (d.controller && SDL_GameControllerGetAttached(d.controller)) return d.controller;
  Release(d);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (!c) continue;
    if (SDL_GameControllerHasRumble(c)) {
      d.controller = c;
      return c;
    }
    SDL_GameControllerClose(c);
  }
  return nullptr;
}
}  // namespace

namespace Haptics {
const char* PresetName(Preset preset) {
  switch (preset) {
    case Preset::Selection: return "selection";
    case Preset::LightImpact: return "light impact";
  }
  return "unknown";
}

void Play(Preset preset) {
  Devices& d = Controllers();
  SDL_GameController* c = Controller(d);
  const Rumble r = RumbleOf(preset);
  const bool rumbled = c && SDL_GameControllerRumble(c, r.low, r.high, r.milliseconds) == 0;
  Browser::Vibrate(r.milliseconds);
  // Contacts come many a second: the line is only put together when it is written.
  if (!Log::IsDebug()) return;
  std::string line = std::string("Haptic ") + PresetName(preset) + ": ";
  if (rumbled) {
    const char* controller = SDL_GameControllerName(c);
    line += std::string("rumble on ") + (controller ? controller : "a game controller");
  } else if (c) {
    line += std::string("the controller refused the rumble (") + SDL_GetError() + ")";
  } else {
    line += "no vibration device";
  }
  Log::Debug(line);
}

void OpenDevices() {
  Devices& d = Controllers();
  if (d.open) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Write(std::string("No game controller support, vibrations are only logged: ") + SDL_GetError());
    return;
  }
  d.open = true;
}

void CloseDevices() {
  Devices& d = Controllers();
  if (!d.open) return;
  Release(d);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  d.open = false;
}
}  // namespace Haptics
