/*
 * The constructor swaps descriptor 2 for a temporary file and Release undoes the swap; the
 * destructor calls Release too, which is harmless after an explicit call because a null _file
 * makes it return empty text.
 */
#include "engine/audio/DriverChatter.h"

#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

DriverChatter::DriverChatter() {
#ifndef __EMSCRIPTEN__
  std::FILE* file = std::tmpfile();
  if (!file) return;
  std::fflush(stderr);
  _saved = dup(STDERR_FILENO);
  if (_saved < 0 || dup2(fileno(file), STDERR_FILENO) < 0) {
    if (_saved >= 0) close(_saved);
    _saved = -1;
    std::fclose(file);
    return;
  }
  _file = file;
#endif
}

DriverChatter::~DriverChatter() { Release(); }

std::string DriverChatter::Release() {
  std::string text;
#ifndef __EMSCRIPTEN__
  if (!_file) return text;
  auto* file = static_cast<std::FILE*>(_file);
  // Text still buffered must reach the temporary file before the descriptor is switched back.
  std::fflush(stderr);
  dup2(_saved, STDERR_FILENO);
  close(_saved);
  _saved = -1;
  std::rewind(file);
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  _file = nullptr;
#endif
  return text;
}
