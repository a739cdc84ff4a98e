#pragma once
#include <string>
#include <unordered_map>

class PointerInput;
class Runtime;

// The game's window with its OpenGL 3.3 core context (SDL2). Portrait 540 x 960 by default,
// resizable; F11 toggles fullscreen. PumpEvents turns SDL's events into pointer input (the mouse
// is pointer -1, each touch its own id from 0), focus changes into Application::OnApplicationPause,
// minimising or hiding and showing again into Application::OnApplicationHidden, and a close into
// Runtime::RequestQuit. With SDL_VIDEODRIVER=offscreen it renders with no display.
class Window {
 public:
  struct Def {
    std::string title = "Carom Keep";
    int width = 540;
    int height = 960;
    bool hidden = false;  // offscreen rendering: no visible window
    bool vsync = true;
    // Raise Application::OnApplicationHidden (the game pauses its wave); off for runs that must
    // come out the same whatever happens to the window.
    bool reportHidden = true;
  };
  // Throws std::runtime_error with SDL's message when the window or context cannot be made.
  explicit Window(const Def& def);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // A message in a box of its own, for a failure before any window is up; waits for the player to
  // close it. Does nothing without a display.
  static void ShowMessageBox(const std::string& title, const std::string& text);

  void PumpEvents(Runtime& runtime, PointerInput* input);
  void Swap();
  // Blocks until an event arrives or timeoutMs pass; the event stays queued for PumpEvents.
  void WaitForEvent(int timeoutMs);
  void ToggleFullscreen();
  bool IsOpen() const { return _open; }
  // Minimised or hidden by the player or the desktop: nothing to draw. Never for a Def::hidden window.
  bool IsHidden() const { return _minimised; }
  // Whether the swap was asked to wait for the display and accepted it (it may still not wait).
  bool HasVsync() const { return _vsync; }
  // The refresh rate of the window's display in Hz; 0 when unknown.
  double RefreshRate() const;
  // The drawable size in pixels (also written to Screen).
  int Width() const { return _width; }
  int Height() const { return _height; }

 private:
  void UpdateSize();
  void SetMinimised(Runtime& runtime, bool minimised);
  int TouchId(long long finger);

  void* _window = nullptr;   // SDL_Window
  void* _context = nullptr;  // SDL_GLContext
  int _width = 0, _height = 0;
  bool _open = true;
  bool _fullscreen = false;
  bool _vsync = false;
  bool _minimised = false;
  bool _reportHidden = true;
  bool _offscreen = false;
  std::unordered_map<long long, int> _touches;
};
