/*
 * Bakes characters 32 to 255 of a TrueType font into one square texture and lays text out as quads
 * that point into it. Both constructors end in Bake, which checks the bytes, grows the atlas until
 * the range fits and fills the metrics that the other methods read. Those metrics are kept at the
 * bake height, so measuring and layout scale them by size / _bakeHeight. Strings are taken as
 * UTF-8 and turned into code points by Decode, for measuring and drawing alike.
 */
#include "engine/render/Font.h"

#include "engine/render/FontFile.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include <stb_truetype.h>

namespace {
constexpr uint32_t kFirst = 32, kLast = 255;

// The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 gives 3, then
// 3 * 64 + 41 = 233. A byte that cannot lead a sequence becomes '?' and decoding resumes at the
// next one; a sequence cut off by the end of the string yields the bits read so far.
std::vector<uint32_t> Decode(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = '?';
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      ++i;
    } else {
      // ASCII bypasses the mask, which would strip bit 6 and turn 'A' into 1.
      cp = extra == 0 ? c : c & (0x3f >> extra);
      for (int k = 1; k <= extra && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
      i += 1 + extra;
    }
    out.push_back(cp);
  }
  return out;
}
}  // namespace

std::string Font::FindDejaVu(bool bold) {
  // Only the system's font folder: a font file found relative to the working directory would be
  // whatever happens to lie where the program was started.
  const std::string path = std::string("/usr/share/fonts/truetype/dejavu/") + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  return std::ifstream(path).good() ? path : std::string();
}

Font::Font(const std::string& ttfPath, float bakePixelHeight) : _bakeHeight(bakePixelHeight) {
  std::ifstream in(ttfPath, std::ios::binary);
  if (!in) throw std::runtime_error("Font file " + ttfPath + " cannot be opened");
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Bake(ttf, ttfPath);
}

Font::Font(const std::vector<unsigned char>& ttf, const std::string& label, float bakePixelHeight)
    : _bakeHeight(bakePixelHeight) {
  Bake(ttf, label);
}

void Font::Bake(const std::vector<unsigned char>& ttf, const std::string& ttfPath) {
  // Must run before stb_truetype sees the bytes. The offset it returns belongs to the first font,
  // the same one that index 0 selects in the packing call below.
  const int start = FontFile::Check(ttf, ttfPath);
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, ttf.data(), start)) throw std::runtime_error("Font file " + ttfPath + " is not a TrueType font");
  int ascent, descent, gap;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info, _bakeHeight);
  _ascent = ascent * scale, _descent = descent * scale, _lineGap = gap * scale;

  // Every glyph must fit: a glyph the packer could not place would silently draw as nothing, so
  // the atlas grows until the whole range is packed.
  std::vector<unsigned char> alpha;
  std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
  for (bool done = false; !done;) {
    // Each attempt starts from a blank bitmap of the current size, so nothing from a failed
    // smaller attempt remains.
    alpha.assign(static_cast<size_t>(_atlasSize) * _atlasSize, 0);
    stbtt_pack_context pc;
    if (!stbtt_PackBegin(&pc, alpha.data(), _atlasSize, _atlasSize, 0, 2, nullptr))
      throw std::runtime_error("Font " + ttfPath + ": atlas allocation failed");
    stbtt_PackSetOversampling(&pc, 2, 2);
    // A zero result means at least one glyph found no room; the next attempt overwrites the packed
    // entries.
    done = stbtt_PackFontRange(&pc, ttf.data(), 0, _bakeHeight, kFirst, static_cast<int>(packed.size()), packed.data()) != 0;
    stbtt_PackEnd(&pc);
    if (!done) {
      if (_atlasSize >= 8192) throw std::runtime_error("Font " + ttfPath + ": glyphs do not fit an 8192 atlas");
      _atlasSize *= 2;
    }
  }

  const float inv = 1.0f / _atlasSize;
  // The library measures y downwards from the baseline. Negating and swapping yoff and yoff2 gives
  // y0 as the bottom edge and y1 as the top, while the atlas coordinates keep counting from the
  // top row.
  for (const stbtt_packedchar& p : packed)
    _chars.push_back({p.xoff, -p.yoff2, p.xoff2, -p.yoff, p.x0 * inv, p.y0 * inv, p.x1 * inv, p.y1 * inv, p.xadvance});
  // White texels with the coverage in alpha keep filtered glyph edges free of a dark fringe.
  _rgba.resize(alpha.size() * 4);
  for (size_t i = 0; i < alpha.size(); ++i) {
    _rgba[i * 4] = _rgba[i * 4 + 1] = _rgba[i * 4 + 2] = 255;
    _rgba[i * 4 + 3] = alpha[i];
  }
}

// '?' lies inside the baked range, so the index stays valid for any code point.
const Font::Packed& Font::Get(uint32_t cp) const {
  if (cp < kFirst || cp > kLast) cp = '?';
  return _chars[cp - kFirst];
}

float Font::LineWidth(const std::string& line, float size) const {
  float w = 0, k = size / _bakeHeight;
  for (uint32_t cp : Decode(line)) w += Get(cp).advance * k;
  return w;
}

// Greedy fill that remembers the last separator. With characters one unit wide and a width of 4,
// "ab/cdef" overflows at 'd', is cut after the slash and gives "ab/" and "cdef".
std::vector<std::string> Font::BreakWord(const std::string& word, float size, float width) const {
  const float k = size / _bakeHeight;
  std::vector<std::string> pieces;
  size_t start = 0, breakAfter = 0;  // byte offsets into word; 0 = no break place yet
  float used = 0;
  for (size_t i = 0; i < word.size();) {
    // One code point: its lead byte and the continuation bytes after it.
    size_t next = i + 1;
    while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) ++next;
    const float advance = Get(Decode(word.substr(i, next - i)).front()).advance * k;
    // The i > start test keeps at least one character in a piece, so a box narrower than a
    // character still makes progress.
    if (used + advance > width && i > start) {
      const size_t cut = breakAfter > start ? breakAfter : i;
      pieces.push_back(word.substr(start, cut - start));
      start = cut;
      breakAfter = 0;
      // Characters between the cut and i already belong to the new piece, so their width is
      // counted again.
      used = LineWidth(word.substr(start, i - start), size);
    }
    used += advance;
    if (std::string_view("/\\:.,;-_").find(word[i]) != std::string_view::npos) breakAfter = next;
    i = next;
  }
  pieces.push_back(word.substr(start));
  return pieces;
}

void Font::Layout(const std::string& text, float size, float width, float height, Text::Alignment align, bool wrap,
                  float lineSpacing, std::vector<Glyph>& out) const {
  out.clear();
  const float k = size / _bakeHeight;
  // Lines: hard breaks, then word wrap.
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || LineWidth(para, size) <= width) {
      lines.push_back(para);
    } else {
      std::string line;
      size_t p = 0;
      // Allowing p to equal the size yields an empty last word after a trailing space, which keeps
      // that space in the line.
      while (p <= para.size()) {
        size_t sp = para.find(' ', p);
        std::string word = para.substr(p, sp == std::string::npos ? std::string::npos : sp - p);
        std::string trial = line.empty() ? word : line + " " + word;
        if (LineWidth(trial, size) <= width) {
          line = trial;
        } else {
          if (!line.empty()) lines.push_back(line);
          line = word;
          if (LineWidth(word, size) > width) {
            std::vector<std::string> pieces = BreakWord(word, size, width);
            // The last piece stays open, so the words that follow can join it.
            line = pieces.back();
            pieces.pop_back();
            lines.insert(lines.end(), pieces.begin(), pieces.end());
          }
        }
        if (sp == std::string::npos) break;
        p = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }

  const float lineHeight = (_ascent - _descent + _lineGap) * k * lineSpacing;
  // There is at least one line even for empty text, so the unsigned size() - 1 cannot wrap.
  const float block = (_ascent - _descent) * k + lineHeight * (lines.size() - 1);
  // The alignment value counts three columns per row: 4 gives row 1 and column 1, the centre.
  const int row = static_cast<int>(align) / 3, col = static_cast<int>(align) % 3;
  // With y up, a bottom-aligned block starts at its own height, so its last line's descent ends at
  // 0.
  float top = row == 0 ? height : row == 1 ? (height + block) * 0.5f : block;
  for (size_t i = 0; i < lines.size(); ++i) {
    float baseline = top - _ascent * k - lineHeight * i;
    float lw = LineWidth(lines[i], size);
    float x = col == 0 ? 0 : col == 1 ? (width - lw) * 0.5f : width - lw;
    for (uint32_t cp : Decode(lines[i])) {
      const Packed& g = Get(cp);
      if (cp != ' ')
        out.push_back({x + g.x0 * k, baseline + g.y0 * k, x + g.x1 * k, baseline + g.y1 * k, g.u0, g.v0, g.u1, g.v1});
      x += g.advance * k;
    }
  }
}
