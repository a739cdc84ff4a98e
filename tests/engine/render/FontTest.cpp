#include <gtest/gtest.h>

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
