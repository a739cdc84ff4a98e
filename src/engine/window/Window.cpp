/*
 * Owns the SDL window and its OpenGL context and feeds what SDL reports into the runtime.
 * PumpEvents drains the event queue, turns mouse and finger positions into play-area pixels for
 * PointerInput, and passes on quit, pause and visibility changes. UpdateSize keeps the drawable
 * size and Screen in step and has to run after a size change, since the pointer conversion depends
 * on both.
 */
#include "engine/window/Window.h"

#include <stdexcept>

#include <SDL.h>

#include "core/input/Application.h"
#include "core/scene/Runtime.h"
#include "core/ui/PointerInput.h"
#include "core/ui/Screen.h"
#include "engine/platform/Browser.h"
#include "engine/render/GlApi.h"

namespace {
SDL_Window* Sdl(void* w) { return static_cast<SDL_Window*>(w); }
}  // namespace

Window::Window(const Def& def) {
  // The click that focuses the window is a tap on the field like any other; SDL drops it unless told.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL video init failed: ") + SDL_GetError());
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before either.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (def.hidden) flags |= SDL_WINDOW_HIDDEN;
  _window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height, flags);
  if (!_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  _context = SDL_GL_CreateContext(Sdl(_window));
  if (!_context) {
    // The message is copied first because destroying the window may replace it. A constructor that
    // throws gets no destructor call, so the window is destroyed by hand.
    std::string error = SDL_GetError();
    SDL_DestroyWindow(Sdl(_window));
    throw std::runtime_error("cannot make an OpenGL 3.3 context: " + error);
  }
  // True only if vertical sync was asked for, accepted and read back as on, since a driver may
  // accept the call without applying it. Needs the context made above to be current.
  _vsync = def.vsync && SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
  if (!def.vsync) SDL_GL_SetSwapInterval(0);
  _offscreen = def.hidden;
  _reportHidden = def.reportHidden;
  UpdateSize();
}

Window::~Window() {
  // Reverse order of creation: the context belongs to the window, and both need the video
  // subsystem.
  if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
  if (_window) SDL_DestroyWindow(Sdl(_window));
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSize() {
  SDL_GL_GetDrawableSize(Sdl(_window), &_width, &_height);
  // On a high-density display the drawable has more pixels than the window has units; the window
  // size stands in when SDL gives no drawable size.
  if (_width <= 0 || _height <= 0) SDL_GetWindowSize(Sdl(_window), &_width, &_height);
  Screen::SetWindowSize(_width, _height);
  Browser::ApplySafeArea(_width, _height);
}

void Window::ShowMessageBox(const std::string& title, const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

void Window::Swap() { SDL_GL_SwapWindow(Sdl(_window)); }

// With a null event SDL leaves what arrived in the queue, so PumpEvents still gets it.
void Window::WaitForEvent(int timeoutMs) { SDL_WaitEventTimeout(nullptr, timeoutMs); }

double Window::RefreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(Sdl(_window));
  // 0 means unknown, which is how FramePacer::Def reads a displayHz of 0.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void Window::SetMinimised(Runtime& runtime, bool minimised) {
  // SDL can send several events for one change, such as minimized and then hidden; comparing with
  // the stored state raises the notice once. A window created hidden ignores them.
  if (_offscreen || minimised == _minimised) return;
  _minimised = minimised;
  if (_reportHidden)
    runtime.Guard(minimised ? "app hidden" : "app shown", [minimised] { Application::OnApplicationHidden.Raise(minimised); });
}

void Window::ToggleFullscreen() {
  _fullscreen = !_fullscreen;
  SDL_SetWindowFullscreen(Sdl(_window), _fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateSize();
}

int Window::TouchId(long long finger) {
  auto it = _touches.find(finger);
  if (it != _touches.end()) return it->second;
  // The lowest id not held by another finger.
  int id = 0;
  // The break comes before ++id, so `id` stays at the free number: with 0 and 2 held, 0 is taken
  // and 1 is returned. A finger keeps its id until it lifts, and the ids start at 0, so they can't
  // meet the mouse's -1.
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [f, i] : _touches) taken |= i == id;
    if (!taken) break;
  }
  _touches[finger] = id;
  return id;
}

void Window::PumpEvents(Runtime& runtime, PointerInput* input) {
  int winW = 1, winH = 1;
  SDL_GetWindowSize(Sdl(_window), &winW, &winH);
  // Window coordinates to drawable pixels with y up, then to the play area's pixels.
  const float sx = static_cast<float>(_width) / winW, sy = static_cast<float>(_height) / winH;
  // Window 540 wide with a 1080 x 1920 drawable gives a scale of 2: a click at (100, 50) becomes
  // (200, 1820), and FromWindow then takes off the play area's offset.
  auto pixel = [&](float x, float y) { return Screen::FromWindow({x * sx, _height - y * sy, 0}); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        _open = false;
        runtime.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
        // Losing focus pauses the app but doesn't mark it hidden, as the window may still be in
        // view; minimizing does both.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
          runtime.Guard("app pause", [] { Application::ReportPause(true); });
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
          runtime.Guard("app resume", [] { Application::ReportPause(false); });
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          SetMinimised(runtime, true);
        // Any of these shows the window is visible again; SetMinimised drops the repeats.
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_MAXIMIZED || e.window.event == SDL_WINDOWEVENT_EXPOSED)
          SetMinimised(runtime, false);
        break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, or holding F11 would keep switching back and forth.
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
        if (e.key.keysym.sym == SDLK_ESCAPE && _fullscreen) ToggleFullscreen();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // SDL also sends mouse events made up from touches. They are dropped here and for motion,
        // because the finger events below already deliver the same touch.
        if (input && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          input->Inject(e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up, -1,
                        pixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        // Motion counts only while the left button is held, so hovering sends no moves.
        if (input && e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
          input->Move(-1, pixel(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        if (!input) break;
        int id = TouchId(static_cast<long long>(e.tfinger.fingerId));
        // SDL gives finger positions as 0 to 1 of the window, so they scale by the drawable size
        // directly and skip the mouse's unit conversion.
        const Vec3 p = Screen::FromWindow({e.tfinger.x * _width, _height - e.tfinger.y * _height, 0});
        PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down : e.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move;
        input->Inject(a, id, p);
        // Frees the id for the next finger. Without this the map would grow and new touches would
        // get ever higher ids.
        if (a == PointerAction::Up) _touches.erase(static_cast<long long>(e.tfinger.fingerId));
        break;
      }
      default:
        break;
    }
  }
}
