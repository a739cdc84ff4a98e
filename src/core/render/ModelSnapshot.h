#pragma once
#include <functional>

class Picture;
class SceneObject;

// Renders one model (a scene object and everything below it, switched on or not) alone, lit and
// framed on a clear background, into a picture: the picture keeps its identity and name and
// gets the new pixels. Only a drawing renderer can paint; in headless runs Paint does nothing and
// the picture keeps what it had. Main thread, outside the renderer's own frame.
class ModelSnapshot {
 public:
  struct Def {
    // The square picture's side in pixels: a selected shop card shows it 400 pixels wide at 1080 x 1920.
    int Size = 384;
  };
  using Painter = std::function<bool(const SceneObject& model, const Picture& into, const Def& def)>;

  // True when the picture was painted; false when there is no painter or nothing to draw.
  static bool Paint(const SceneObject& model, const Picture& into, const Def& def);
  static bool Paint(const SceneObject& model, const Picture& into) { return Paint(model, into, Def{}); }
  static bool CanPaint();
  // Set by the drawing renderer for its lifetime; an empty painter removes it.
  static void SetPainter(Painter painter);
};
