#pragma once
#include <sys/resource.h>

#include <csignal>

// While it lives, files written by this process may grow to `bytes` at most: a longer write
// stops there with EFBIG, as a disk that fills up half-way through a save does. Works for root.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_old);
    rlimit limited = _old;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldHandler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit _old{};
  void (*_oldHandler)(int) = nullptr;
};
