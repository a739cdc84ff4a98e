#pragma once
#include <unistd.h>

// Owns a POSIX file descriptor: closed when it goes, unless Close() was called first.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : _fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& o) noexcept : _fd(o._fd) { o._fd = -1; }
  FileDescriptor& operator=(FileDescriptor&& o) noexcept {
    if (this != &o) {
      Close();
      _fd = o._fd;
      o._fd = -1;
    }
    return *this;
  }

  explicit operator bool() const { return _fd >= 0; }
  int Get() const { return _fd; }
  // Closes now; returns close()'s result (0 when there was nothing to close).
  int Close() {
    if (_fd < 0) return 0;
    const int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};
