#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"

// A glyph the atlas packer could not place draws as nothing: the "x" of a kill count went missing so.
TEST(Font, EveryPrintableGlyphOfBothFacesHasInk) {
  for (bool bold : {false, true}) {
    const std::string path = Font::FindDejaVu(bold);
    ASSERT_FALSE(path.empty()) << "DejaVu fonts are installed";
    Font font(path);
    for (uint32_t c = 33; c < 127; ++c) EXPECT_TRUE(font.HasInk(c)) << "glyph '" << char(c) << "' of " << path;
    for (uint32_t c : {0xE9u, 0xFCu, 0xD6u}) EXPECT_TRUE(font.HasInk(c)) << "Latin-1 " << c << " of " << path;
  }
}

namespace {
// The rows of a layout, top first: each row the glyphs on one baseline.
std::vector<std::vector<Font::Glyph>> Rows(const std::vector<Font::Glyph>& glyphs) {
  std::vector<std::vector<Font::Glyph>> rows;
  float lastTop = 1e9f;
  for (const Font::Glyph& g : glyphs) {
    // A new row starts where a glyph's top lies far below the last one's.
    if (rows.empty() || g.y1 < lastTop - 20) rows.emplace_back();
    rows.back().push_back(g);
    lastTop = g.y1;
  }
  return rows;
}
}  // namespace

// The error screen's message is a path with file:line:col and no spaces: it wraps inside the box
// instead of running off its right side.
TEST(Font, AWordWiderThanTheBoxBreaksInsideItselfKeepingEveryCharacter) {
  Font font(Font::FindDejaVu(false));
  const float size = 40;
  struct Case {
    std::string text;
    std::string firstRow;  // what the first row holds
    float width;
  };
  const std::string path = "assets/scenes/level1.json:22:22:";
  const std::vector<Case> cases = {
      // Just short of "assets/scenes/lev": the break falls after the last '/' that fits.
      {path, "assets/scenes/", font.LineWidth("assets/scenes/lev", size)},
      // No place to break: as many letters as fit.
      {"abcdefghijklmnopqrstuvwxyz", "abcdefg", font.LineWidth("abcdefgh", size) - 1},
      // Two-byte letters are never cut in half.
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9\xc3\xa9", font.LineWidth("\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", size) - 1},
      // A short word before the long one keeps its own row.
      {"at " + path, "at", font.LineWidth("assets/scenes/lev", size)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<Font::Glyph> glyphs, alone, firstRow;
    font.Layout(c.text, size, c.width, 1000, Text::Alignment::UpperLeft, true, 1, glyphs);
    font.Layout(c.firstRow, size, 1e6f, 1000, Text::Alignment::UpperLeft, false, 1, firstRow);
    std::string inked = c.text;
    std::erase(inked, ' ');
    font.Layout(inked, size, 1e6f, 1000, Text::Alignment::UpperLeft, false, 1, alone);
    EXPECT_EQ(glyphs.size(), alone.size()) << "every character is laid out once";
    for (const Font::Glyph& g : glyphs) EXPECT_LE(g.x1, c.width + 0.5f);
    const auto rows = Rows(glyphs);
    ASSERT_GE(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), firstRow.size());
    for (size_t i = 0; i < firstRow.size(); ++i) EXPECT_EQ(rows[0][i].u0, firstRow[i].u0) << "glyph " << i;
  }
}
