#pragma once
#include <cstdint>
#include <string>
#include <vector>

// PNG files to RGBA pixels, checked before anything is decoded: the signature first, then the
// size the header declares and the chunk lengths, so a short file declaring a huge image or a
// huge chunk is refused at once instead of being given the memory it asks for. Errors are
// std::runtime_error naming the file.
namespace PictureFile {
// Rows from the top, 4 bytes a pixel; `label` names the bytes in errors.
std::vector<uint8_t> Decode(const std::vector<unsigned char>& bytes, const std::string& label, int& width, int& height);
std::vector<uint8_t> Read(const std::string& path, int& width, int& height);
}  // namespace PictureFile
