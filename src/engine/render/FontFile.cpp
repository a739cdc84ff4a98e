/*
 * Walks the bytes of a TrueType file and throws unless the structures that baking follows lie
 * inside it. Check drives a Checker in a fixed order: Run validates the header, directory and
 * tables, stbtt_InitFont then finds the character map, and CheckMap and CheckGlyphs use that
 * result with the table positions Run recorded. Multi-byte numbers are read through Bytes, which
 * throws std::out_of_range on an overrun. That exception is turned into a std::runtime_error
 * naming the file, and inside an outline also the glyph.
 */
#include "engine/render/FontFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <stb_truetype.h>

namespace {
constexpr size_t kMaxBytes = 64u << 20;
// Must cover the range that Font bakes; a wider range there would reach glyphs not checked here.
constexpr uint32_t kAtlasFirst = 32, kAtlasLast = 255;
// A composite glyph is made of glyphs that may be composite too; the library follows them by
// recursion, so a loop or a long chain must be refused here.
constexpr int kMaxCompositeDepth = 8;

// A bounded view of big-endian numbers: bytes 01 02 read as 258. Offsets count from the start of
// the file, while size may be set to the end of a table or glyph, so that reads stop there and not
// at the end of the file.
struct Bytes {
  const unsigned char* data;
  size_t size;
  uint32_t U8(size_t at) const { return at < size ? data[at] : Bad(); }
  uint32_t U16(size_t at) const { return at + 2 <= size ? (uint32_t{data[at]} << 8) | data[at + 1] : Bad(); }
  // Narrowing to 16 bits first restores the sign: FF FE becomes -2.
  int32_t S16(size_t at) const { return static_cast<int16_t>(static_cast<uint16_t>(U16(at))); }
  uint32_t U32(size_t at) const { return at + 4 <= size ? (U16(at) << 16) | U16(at + 2) : Bad(); }
  // Declared with a return type so that it can stand as a branch of the conditional expressions
  // above.
  [[noreturn]] static uint32_t Bad() { throw std::out_of_range("past the end"); }
};

struct Table {
  size_t offset = 0, length = 0;
  bool found = false;
};

// Keeps a pointer to the bytes and a reference to the path, so the caller's vector and string must
// outlive it.
class Checker {
 public:
  Checker(const std::vector<unsigned char>& ttf, const std::string& path) : _f{ttf.data(), ttf.size()}, _path(path) {}

  int Run() {
    // Twelve bytes are the fixed font header, so the tag and version reads below stay inside the
    // file.
    if (_f.size < 12) Fail("is too short for a font (" + std::to_string(_f.size) + " bytes)");
    if (_f.size > kMaxBytes) Fail("is larger than " + std::to_string(kMaxBytes >> 20) + " MB");
    // A collection stores the offset of its first font at byte 12, which the library reads in the
    // next call.
    if (std::memcmp(_f.data, "ttcf", 4) == 0 && _f.size < 16) Fail("is a font collection too short for its header");
    const int start = stbtt_GetFontOffsetForIndex(_f.data, 0);
    // The library answers -1 for an unknown header. A collection can also point anywhere, so a
    // full header must fit after the offset.
    if (start < 0 || static_cast<size_t>(start) + 12 > _f.size) Fail("has no font at the offset its header gives");
    _start = static_cast<size_t>(start);
    const uint32_t version = _f.U32(_start);
    if (version == 0x4F54544F) Fail("has CFF outlines (OpenType 'OTTO'); only TrueType outlines are read");
    if (version != 0x00010000 && version != 0x74727565) Fail("is not a TrueType font");
    ReadDirectory();
    CheckTables();
    return start;
  }

  void CheckMap(const stbtt_fontinfo& info) {
    // index_map counts from the start of the file, as the table offsets do, so the two can be
    // compared directly.
    const size_t map = static_cast<size_t>(info.index_map);
    if (info.index_map == 0 || map < _cmap.offset || map + 4 > _cmap.offset + _cmap.length)
      Fail("has no Unicode character map inside its 'cmap' table");
    // Ends the view at the end of 'cmap', so a read that strays into the next table fails too.
    const Bytes cmap{_f.data, _cmap.offset + _cmap.length};
    const uint32_t format = cmap.U16(map);
    if (format == 0) {
      // One byte per code follows a 6-byte header, so reaching the last code covers those before
      // it.
      cmap.U8(map + 6 + kAtlasLast);
    } else if (format == 4) {
      const uint32_t segCount = cmap.U16(map + 6) / 2;
      if (segCount == 0) Fail("has an empty character map");
      // The library searches with the table's own search fields: they must be the ones its
      // segment count gives, or the search leaves the table.
      uint32_t searchRange = 2, entrySelector = 0;
      while (searchRange * 2 <= segCount * 2) searchRange *= 2, ++entrySelector;
      // Five segments, for example, need a search range of 8, an entry selector of 2 and a range
      // shift of 10 - 8 = 2.
      if (cmap.U16(map + 8) != searchRange || cmap.U16(map + 10) != entrySelector ||
          cmap.U16(map + 12) != segCount * 2 - searchRange)
        Fail("has a character map whose search fields do not match its segment count");
      // A 14-byte header, four 16-bit arrays with one entry per segment and 2 bytes of padding
      // after the first array. Reading the final two bytes shows that the arrays fit.
      const size_t end = map + 14 + 8 * size_t{segCount} + 2;
      cmap.U16(end - 2);
      const size_t ends = map + 14, starts = ends + 2 * size_t{segCount} + 2, ranges = starts + 4 * size_t{segCount};
      for (uint32_t s = 0; s < segCount; ++s) {
        const uint32_t first = cmap.U16(starts + 2 * s), last = cmap.U16(ends + 2 * s), range = cmap.U16(ranges + 2 * s);
        // A zero range offset means the glyph is computed from the code by a delta, with no
        // further read.
        if (range == 0) continue;
        // A nonzero offset counts from its own position in the array, so the glyph entry is read
        // at that place for each baked code in the segment.
        for (uint32_t cp = std::max(first, kAtlasFirst); cp <= std::min(last, kAtlasLast); ++cp)
          cmap.U16(ranges + 2 * s + range + 2 * (cp - first));
      }
    } else if (format == 6) {
      const uint32_t first = cmap.U16(map + 6), count = cmap.U16(map + 8);
      // The format stores a plain 16-bit array for consecutive codes after a 10-byte header; codes
      // outside it map to no entry.
      for (uint32_t cp = kAtlasFirst; cp <= kAtlasLast; ++cp)
        if (cp >= first && cp < first + count) cmap.U16(map + 10 + 2 * size_t{cp - first});
    } else if (format == 12 || format == 13) {
      const uint32_t groups = cmap.U32(map + 12);
      // Bounding the count by the table's length first keeps the 12 * groups product below from
      // overflowing.
      if (groups > _cmap.length / 12) Fail("has a character map with more groups than its table holds");
      if (groups) cmap.U32(map + 16 + 12 * size_t{groups} - 4);
    } else {
      Fail("has a character map of format " + std::to_string(format) + ", which is not read");
    }
  }

  void CheckGlyphs(const stbtt_fontinfo& info) {
    for (uint32_t cp = kAtlasFirst; cp <= kAtlasLast; ++cp) {
      // A character the font lacks maps to glyph 0, so that glyph's outline is checked as well.
      const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
      if (glyph < 0 || static_cast<uint32_t>(glyph) >= _glyphs)
        Fail("maps character " + std::to_string(cp) + " to glyph " + std::to_string(glyph) + ", which it does not have");
      CheckGlyph(static_cast<uint32_t>(glyph), 0);
    }
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const { throw std::runtime_error("Font file " + _path + " " + what); }

  void ReadDirectory() {
    const uint32_t count = _f.U16(_start + 4);
    // The directory is bounded before the loop, so the records and tags read there lie in the
    // file.
    if (_start + 12 + 16 * size_t{count} > _f.size) Fail("has a table directory past its end");
    for (uint32_t i = 0; i < count; ++i) {
      const size_t record = _start + 12 + 16 * size_t{i};
      const size_t offset = _f.U32(record + 8), length = _f.U32(record + 12);
      // Comparing by subtraction avoids offset + length, which could wrap where size_t has 32
      // bits.
      if (offset > _f.size || length > _f.size - offset)
        Fail("has a table '" + std::string(reinterpret_cast<const char*>(_f.data + record), 4) + "' past its end");
      // The library takes the first table of a name, so the first one is the one checked.
      for (auto& [tag, table] : {std::pair<const char*, Table*>{"cmap", &_cmap}, {"loca", &_loca}, {"head", &_head},
                                 {"glyf", &_glyf}, {"hhea", &_hhea}, {"hmtx", &_hmtx}, {"maxp", &_maxp}})
        if (!table->found && std::memcmp(_f.data + record, tag, 4) == 0) *table = {offset, length, true};
    }
  }

  // The minimum reaches past the last fixed field read from the table; 0 asks only that the table
  // exists.
  void Require(const Table& t, const char* tag, size_t minimum) const {
    if (!t.found) Fail(std::string("has no '") + tag + "' table");
    if (t.length < minimum) Fail(std::string("has a '") + tag + "' table too short for its fields");
  }

  void CheckTables() {
    Require(_head, "head", 54);
    Require(_hhea, "hhea", 36);
    Require(_maxp, "maxp", 6);
    Require(_cmap, "cmap", 4);
    Require(_glyf, "glyf", 0);
    Require(_loca, "loca", 0);
    Require(_hmtx, "hmtx", 0);
    _glyphs = _f.U16(_maxp.offset + 4);
    if (_glyphs == 0) Fail("has no glyphs");
    _longLoca = _f.U16(_head.offset + 50) != 0;
    if (_f.U16(_head.offset + 50) > 1) Fail("has an unknown glyph location format");
    const int ascent = _f.S16(_hhea.offset + 4), descent = _f.S16(_hhea.offset + 6);
    // The library divides the pixel height by ascent minus descent to get its scale, so zero or
    // less would give an infinite or mirrored one.
    if (ascent - descent <= 0) Fail("has no height (ascent " + std::to_string(ascent) + ", descent " + std::to_string(descent) + ")");
    const uint32_t metrics = _f.U16(_hhea.offset + 34);
    if (metrics == 0 || metrics > _glyphs) Fail("has " + std::to_string(metrics) + " horizontal metrics for " + std::to_string(_glyphs) + " glyphs");
    // The first glyphs have 4-byte entries and the rest 2-byte ones: 3 metrics for 10 glyphs need
    // 12 + 14 = 26 bytes.
    if (_hmtx.length < 4 * size_t{metrics} + 2 * size_t{_glyphs - metrics}) Fail("has a 'hmtx' table too short for its glyphs");
    // One entry more than there are glyphs, because a glyph ends where the next begins.
    if (_loca.length < (_longLoca ? 4 : 2) * (size_t{_glyphs} + 1)) Fail("has a 'loca' table too short for its glyphs");
    const uint32_t cmapTables = _f.U16(_cmap.offset + 2);
    // A 4-byte header and an 8-byte record per encoding, which the library walks to choose its
    // map.
    if (_cmap.length < 4 + 8 * size_t{cmapTables}) Fail("has a 'cmap' table too short for its encodings");
  }

  // Where a glyph's outline lies in the file; an empty range for a glyph with no outline.
  std::pair<size_t, size_t> Outline(uint32_t glyph) const {
    auto at = [&](uint32_t g) -> size_t {
      // Short entries hold half the offset: 100 stands for byte 200. Callers pass a glyph below
      // _glyphs, so entry glyph + 1 exists.
      return _longLoca ? _f.U32(_loca.offset + 4 * size_t{g}) : 2 * size_t{_f.U16(_loca.offset + 2 * size_t{g})};
    };
    const size_t begin = at(glyph), end = at(glyph + 1);
    if (begin > end || end > _glyf.length) Fail("has glyph " + std::to_string(glyph) + " outside its 'glyf' table");
    return {_glyf.offset + begin, _glyf.offset + end};
  }

  // Checks one outline and, for a composite, its parts by recursion. Depth starts at 0, so eight
  // levels of nesting below the baked glyph pass and a ninth is refused.
  void CheckGlyph(uint32_t glyph, int depth) {
    if (depth > kMaxCompositeDepth) Fail("has composite glyphs nested deeper than " + std::to_string(kMaxCompositeDepth));
    auto [begin, end] = Outline(glyph);
    if (begin == end) return;
    const Bytes g{_f.data, end};
    // Fail throws a runtime_error, which the out_of_range handler lets through, so a message from
    // a nested part arrives unchanged.
    try {
      const int contours = g.S16(begin);
      // The atlas packer is given the glyph's box: an inverted one is a negative size, with
      // which it walks off its own list.
      if (g.S16(begin + 2) > g.S16(begin + 6) || g.S16(begin + 4) > g.S16(begin + 8))
        Fail("has glyph " + std::to_string(glyph) + " whose box is inverted");
      if (contours >= 0) {
        CheckSimple(g, begin, static_cast<uint32_t>(contours));
        return;
      }
      // Skips the contour count and the four box values, five 16-bit numbers.
      size_t at = begin + 10;
      for (bool more = true; more;) {
        const uint32_t flags = g.U16(at), component = g.U16(at + 2);
        // The flags size the record. Flags 0x23 mean 4 bytes of offsets and no scale, so the
        // record takes 8 bytes, and the 0x20 bit says another follows.
        at += 4 + ((flags & 1) ? 4 : 2);
        at += (flags & 8) ? 2 : (flags & 0x40) ? 4 : (flags & 0x80) ? 8 : 0;
        if (at > end) Bytes::Bad();
        if (component >= _glyphs) Fail("has a composite glyph made of glyph " + std::to_string(component) + ", which it does not have");
        // Parts placed by matching points rather than by offsets are not read by the font
        // library, which stops the program on them.
        if (!(flags & 2)) Fail("has a composite glyph placing a part by matching points");
        CheckGlyph(component, depth + 1);
        more = (flags & 0x20) != 0;
      }
    } catch (const std::out_of_range&) {
      Fail("has glyph " + std::to_string(glyph) + " whose outline runs past its end");
    }
  }

  // Contour ends, instructions, then flags (with repeats) and x and y coordinates, whose sizes
  // the flags give.
  void CheckSimple(const Bytes& g, size_t begin, uint32_t contours) const {
    if (contours == 0) return;
    size_t at = begin + 10;
    // The outline reader walks contours by their ends: they must rise.
    for (uint32_t c = 1; c < contours; ++c)
      if (g.U16(at + 2 * size_t{c}) <= g.U16(at + 2 * size_t{c - 1})) Fail("has a glyph whose contour ends do not rise");
    // Contour ends are point indices and rise, so the last one plus one is the point count: ends 3
    // and 7 give 8 points.
    const uint32_t points = g.U16(at + 2 * (size_t{contours} - 1)) + 1;
    at += 2 * size_t{contours};
    // Steps over the instruction length and the instructions themselves.
    at += 2 + g.U16(at);
    size_t xBytes = 0, yBytes = 0;
    uint32_t flag = 0;
    for (uint32_t p = 0; p < points;) {
      flag = g.U8(at);
      ++at;
      uint32_t repeat = 1;
      // A repeated flag is followed by the number of extra points it covers, so a count of 3
      // stands for 4 points. The clamp below stops at the last point.
      if (flag & 8) repeat += g.U8(at), ++at;
      repeat = std::min(repeat, points - p);
      // Bit 2 means a one-byte x; otherwise bit 16 means x is left out and neither bit means two
      // bytes. Bits 4 and 32 do the same for y.
      xBytes += repeat * ((flag & 2) ? 1 : (flag & 16) ? 0 : 2);
      yBytes += repeat * ((flag & 4) ? 1 : (flag & 32) ? 0 : 2);
      p += repeat;
    }
    // Here `at` stands on the first x coordinate, so the two coordinate arrays can be bounded by
    // their total size.
    if (at + xBytes + yBytes > g.size) Bytes::Bad();
    // A contour starting off the curve is closed with its next point, which a last contour of
    // one point does not have: the outline reader would read past its own points.
    const uint32_t lastContourStart = contours > 1 ? g.U16(begin + 10 + 2 * (size_t{contours} - 2)) + 1 : 0;
    // After the loop `flag` is that of the last point, the one this test needs.
    if (points - lastContourStart == 1 && !(flag & 1)) Fail("has a glyph ending in a contour of one point off the curve");
  }

  Bytes _f;
  const std::string& _path;
  size_t _start = 0;
  Table _cmap, _loca, _head, _glyf, _hhea, _hmtx, _maxp;
  uint32_t _glyphs = 0;
  bool _longLoca = false;
};
}  // namespace

namespace FontFile {
// Throws at the first problem found; CheckMap and CheckGlyphs depend on what Run and
// stbtt_InitFont have filled in.
int Check(const std::vector<unsigned char>& ttf, const std::string& path) {
  Checker checker(ttf, path);
  try {
    const int start = checker.Run();
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), start)) throw std::runtime_error("Font file " + path + " is not a TrueType font");
    checker.CheckMap(info);
    checker.CheckGlyphs(info);
    return start;
  } catch (const std::out_of_range&) {
    throw std::runtime_error("Font file " + path + " has a table that runs past the end of its own data");
  }
}
}  // namespace FontFile
