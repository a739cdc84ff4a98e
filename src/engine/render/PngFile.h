#pragma once
#include <cstdint>
#include <string>
#include <vector>

// PNG encoding of pixel rows from the top, `channels` bytes a pixel (3 = RGB, 4 = RGBA).
// Throws std::runtime_error when the pixels cannot be encoded or the file cannot be written,
// naming the file.
std::vector<uint8_t> EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);
void WritePngFile(const std::string& path, int width, int height, int channels, const std::vector<uint8_t>& pixels);
