#pragma once
#include <string>
#include <vector>

// Checks a TrueType file before the font library reads it: the library trusts every offset and
// count in the file, so a short, empty or damaged file would have it read past the end.
namespace FontFile {
// The offset of the first font in the file. Throws std::runtime_error naming `path` unless the
// file is a TrueType font (glyph outlines, not CFF) whose table directory, the tables the baking
// reads, the character map of codes 32 to 255 and the outlines of those glyphs all lie inside
// the file and refer only to glyphs it has.
int Check(const std::vector<unsigned char>& ttf, const std::string& path);
}  // namespace FontFile
