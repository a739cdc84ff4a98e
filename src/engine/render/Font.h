#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/ui/Text.h"

// A baked font atlas (Latin-1) from a TrueType file, and text layout in it.
class Font {
 public:
  // Loads and bakes; throws std::runtime_error naming the file when it cannot.
  explicit Font(const std::string& ttfPath, float bakePixelHeight = 64.0f);
  // The same from the file's bytes; `label` names them in errors.
  Font(const std::vector<unsigned char>& ttf, const std::string& label, float bakePixelHeight = 64.0f);

  struct Glyph {
    float x0, y0, x1, y1;  // quad in layout units, y up, relative to the text origin
    float u0, v0, u1, v1;  // atlas coordinates, v from the top
  };
  // Lays out `text` at `size` (line height in layout units) in a box of `width` x `height` with
  // the alignment; glyph quads come out with the box's lower-left corner at (0, 0). With `wrap`,
  // lines break between words, and a word wider than the box (a path, say) breaks inside itself.
  void Layout(const std::string& text, float size, float width, float height, Text::Alignment align, bool wrap,
              float lineSpacing, std::vector<Glyph>& out) const;
  // Width of one line of text at `size`.
  float LineWidth(const std::string& line, float size) const;

  int AtlasSize() const { return _atlasSize; }
  // Whether the glyph of a code point has ink in the atlas (false for blanks such as the space).
  bool HasInk(uint32_t codepoint) const {
    const Packed& p = Get(codepoint);
    return p.u1 > p.u0 && p.v1 > p.v0;
  }
  const std::vector<uint8_t>& AtlasRgba() const { return _rgba; }

  // The system's DejaVu font file (bold or regular), or an empty string.
  static std::string FindDejaVu(bool bold);

 private:
  void Bake(const std::vector<unsigned char>& ttf, const std::string& ttfPath);
  struct Packed {
    float x0, y0, x1, y1, u0, v0, u1, v1, advance;
  };
  const Packed& Get(uint32_t codepoint) const;
  // A word wider than `width` in pieces that fit: each ends after the last of / \ : . , ; - _
  // that fits, else after the last character that fits (always at least one character).
  std::vector<std::string> BreakWord(const std::string& word, float size, float width) const;

  int _atlasSize = 1024;
  float _bakeHeight;
  float _ascent = 0, _descent = 0, _lineGap = 0;
  std::vector<Packed> _chars;  // 32..255
  std::vector<uint8_t> _rgba;
};
