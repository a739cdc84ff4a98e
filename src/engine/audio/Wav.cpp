/*
 * Writes a 44-byte header and then the samples, splitting every number into bytes with the lowest
 * first, so the result does not depend on the machine's byte order.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {
void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
}  // namespace

void Wav::Write(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // This size counts what follows the field: 36 more header bytes and the data.
  Put(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, static_cast<uint32_t>(rate), 4);
  Put(out, static_cast<uint32_t>(rate * channels * 2), 4);
  Put(out, static_cast<uint32_t>(channels * 2), 2);
  Put(out, 16, 2);
  out.write("data", 4);
  Put(out, data, 4);
  // Clamped before the conversion, since a float outside the range of int16_t has no defined
  // result.
  for (float s : samples) Put(out, static_cast<uint32_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767.0f)), 2);
  if (!out) throw std::runtime_error("cannot write " + path);
}
