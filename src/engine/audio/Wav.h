#pragma once
#include <string>
#include <vector>

// 16-bit PCM WAV files of interleaved float samples (clamped to -1..1), for listening to renders.
namespace Wav {
// Throws std::runtime_error naming the file when it cannot be written.
void Write(const std::string& path, const std::vector<float>& samples, int channels, int rate);
}  // namespace Wav
