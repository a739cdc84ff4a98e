#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One tile of a bake as BuildNavMesh made it.
struct BakedTile {
  std::vector<unsigned char> bytes;  // Detour's tile data; empty for a tile without polygons
  int polys = 0;
  std::string error;
};

// A bake's tiles in a file, for later runs and other processes. The file holds the bake's whole
// key (every input byte and the identity of the code that baked it), so two bakes never share a
// file by a collision of names, and a checksum over all of it, so a damaged or cut-off file reads
// as no file.
namespace NavBakeFile {
// Files past this are not read.
inline constexpr size_t kMaxFileBytes = 256u * 1024 * 1024;

uint64_t Hash(std::string_view bytes);

std::string Encode(std::string_view key, const std::vector<BakedTile>& tiles);
// False unless `data` is a whole, undamaged encoding of tiles for `key`; `tiles` is set only on
// success.
bool Decode(std::string_view data, std::string_view key, std::vector<BakedTile>& tiles);

// False when the file is missing, unreadable, too large or not a bake of `key`.
bool Read(const std::string& path, std::string_view key, std::vector<BakedTile>& tiles);
// Writes a temporary beside `path` and renames it into place, so a reader sees the old file or
// the new one, never part of one, and concurrent writers of one key leave one whole file. False
// (with `why`) on a failure, which leaves no temporary behind.
bool Write(const std::string& path, std::string_view key, const std::vector<BakedTile>& tiles, std::string& why);
}  // namespace NavBakeFile
