#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A picture (an RGBA image) shared by name: Picture::Get("panel") returns the same object every
// time, so pictures compare by identity. A picture comes from assets/pictures/<name>.png, or, for
// the names the engine draws itself at load (below), from code. Main thread only.
//
// Built-in names: "white" (1 x 1), "panel" (rounded rectangle, sliced), "panel_outline",
// "circle", "ring", "arrow" (pointing right), "hand" (a pointing hand icon), "bar" (a rounded
// bar, sliced), "button" (rounded button with a lower lip, sliced), "particle" (soft dot),
// "shadow" (soft dark disc), "splat" (a blot), "star", "heart", "coin", "pause".
class Picture {
 public:
  // Picture files are at most this many pixels wide and high; a larger one is refused unread.
  static constexpr int kMaxSide = 4096;

  // The picture of that name, loaded on first use. A PNG in the pictures directory wins over a
  // built-in of the same name. Throws std::runtime_error naming the file for a damaged PNG, a
  // file that is not a PNG or one past kMaxSide, and naming the picture when there is neither
  // file nor built-in or when the name would leave the pictures directory.
  static Picture* Get(const std::string& name);
  // Like Get, but none instead of throwing for an unknown name (a damaged file still throws).
  static Picture* TryGet(const std::string& name);
  // Makes (or replaces the pixels of) the picture of that name from code.
  static Picture* Create(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
  // Where PNG files are looked for; default "assets/pictures" (or $CAROM_ASSETS/pictures).
  static void SetDirectory(std::string directory);
  static const std::string& Directory();

  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Rows from the top, 4 bytes a pixel, straight (not premultiplied) alpha.
  const std::vector<uint8_t>& Pixels() const { return _pixels; }
  // Bumped when the pixels change, so a renderer knows to upload them again.
  uint32_t Version() const { return _version; }
  // Pixels kept unstretched at each edge when the picture is drawn "sliced" (nine-patch); 0 = none.
  int Border = 0;

  Picture(std::string name, int width, int height, std::vector<uint8_t> rgba);

 private:
  std::string _name;
  int _width = 0;
  int _height = 0;
  std::vector<uint8_t> _pixels;
  uint32_t _version = 1;
};
