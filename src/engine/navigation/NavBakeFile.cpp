/*
 * Turns a bake's tiles into one string of bytes and back, and moves that string to and from disk.
 * The layout is the magic, the key's length and the key, the tile count, then for each tile its
 * polygon count, error text and data, the last two with their lengths in front, and at the end a
 * hash of all that precedes it. Encode and Decode must agree on the order and width of these
 * fields. Read passes what it loaded to Decode, and Write stores what Encode returns.
 */
#include "engine/navigation/NavBakeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {
// Decode refuses a file that starts with other bytes, so changing these turns all files written
// before into misses.
constexpr char kMagic[8] = {'C', 'K', 'N', 'A', 'V', 'B', 'K', '1'};

void Put(std::string& out, const void* p, size_t n) { out.append(static_cast<const char*>(p), n); }
// Copies the value as it lies in memory, in the machine's own byte order. Encode names T at each
// call to fix the width that Decode reads back.
template <class T>
void PutValue(std::string& out, T v) {
  Put(out, &v, sizeof v);
}

// Reads values off the front of a byte range; any read past its end fails all later ones.
class Reader {
 public:
  explicit Reader(std::string_view data) : _data(data) {}
  template <class T>
  bool Value(T& v) {
    // _at never passes the end, so the subtraction cannot wrap. A failed read moves nothing and
    // leaves v as it was.
    if (_data.size() - _at < sizeof v) return false;
    std::memcpy(&v, _data.data() + _at, sizeof v);
    _at += sizeof v;
    return true;
  }
  bool Bytes(size_t n, std::string_view& out) {
    if (_data.size() - _at < n) return false;
    out = _data.substr(_at, n);
    _at += n;
    return true;
  }
  bool AtEnd() const { return _at == _data.size(); }

 private:
  std::string_view _data;
  size_t _at = 0;
};

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal came before anything was written: the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

namespace NavBakeFile {
uint64_t Hash(std::string_view bytes) {
  // FNV-1a, 64 bits.
  uint64_t h = 14695981039346656037ull;
  // Unsigned, so that a byte of 0xFF enters as 255 and not as -1 with its upper bits set.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Encode(std::string_view key, const std::vector<BakedTile>& tiles) {
  std::string out;
  Put(out, kMagic, sizeof kMagic);
  PutValue<uint64_t>(out, key.size());
  Put(out, key.data(), key.size());
  PutValue<uint32_t>(out, static_cast<uint32_t>(tiles.size()));
  for (const BakedTile& t : tiles) {
    PutValue<int32_t>(out, t.polys);
    PutValue<uint32_t>(out, static_cast<uint32_t>(t.error.size()));
    Put(out, t.error.data(), t.error.size());
    PutValue<uint32_t>(out, static_cast<uint32_t>(t.bytes.size()));
    Put(out, t.bytes.data(), t.bytes.size());
  }
  // The hash is taken before its own bytes are appended, so it covers exactly what Decode calls
  // the body.
  PutValue<uint64_t>(out, Hash(out));
  return out;
}

bool Decode(std::string_view data, std::string_view key, std::vector<BakedTile>& tiles) {
  uint64_t sum = 0;
  // Without at least 16 bytes, the magic and the hash, the subtraction below would wrap.
  if (data.size() < sizeof kMagic + sizeof sum) return false;
  const std::string_view body = data.substr(0, data.size() - sizeof sum);
  // Copied out, since the hash may lie at an unaligned address.
  std::memcpy(&sum, data.data() + body.size(), sizeof sum);
  if (sum != Hash(body) || std::memcmp(body.data(), kMagic, sizeof kMagic) != 0) return false;
  Reader r(body.substr(sizeof kMagic));
  uint64_t keySize = 0;
  std::string_view storedKey;
  uint32_t count = 0;
  if (!r.Value(keySize) || keySize != key.size() || !r.Bytes(key.size(), storedKey) || storedKey != key) return false;
  // Each tile takes at least its three counts: a count past that is damage, not an allocation.
  if (!r.Value(count) || count > body.size() / 12) return false;
  // Filled apart from the caller's vector, which stays untouched if a later tile turns out to be
  // cut off. The count was bounded first: a body of 1200 bytes allows at most 100 tiles.
  std::vector<BakedTile> read(count);
  for (BakedTile& t : read) {
    int32_t polys = 0;
    uint32_t errorSize = 0, size = 0;
    std::string_view error, bytes;
    if (!r.Value(polys) || polys < 0 || !r.Value(errorSize) || !r.Bytes(errorSize, error) || !r.Value(size) ||
        !r.Bytes(size, bytes))
      return false;
    t.polys = polys;
    t.error.assign(error);
    t.bytes.assign(bytes.begin(), bytes.end());
  }
  // Bytes left over after the last tile also make the file a miss.
  if (!r.AtEnd()) return false;
  tiles = std::move(read);
  return true;
}

bool Read(const std::string& path, std::string_view key, std::vector<BakedTile>& tiles) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  std::string data;
  // Checked before the buffer is sized; a directory, a pipe or an empty file is refused here.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
            static_cast<unsigned long long>(st.st_size) <= kMaxFileBytes;
  if (ok) {
    data.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < data.size()) {
      const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    // A file that grew or shrank while read is someone else's write: the rename makes that
    // impossible for ours, so it is not a bake.
    char more;
    // One more read must return 0, the end of the file; a byte here means it grew after fstat.
    ok = done == data.size() && ::read(fd, &more, 1) == 0;
  }
  ::close(fd);
  return ok && Decode(data, key, tiles);
}

bool Write(const std::string& path, std::string_view key, const std::vector<BakedTile>& tiles, std::string& why) {
  // This process's own temporary: writers of one key never share one.
  static std::atomic<unsigned> serial{0};
  const std::string temporary = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
  // O_EXCL fails on a name that already exists, rather than writing into a file left by an earlier
  // process with the same id.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    why = temporary + ": " + std::strerror(errno);
    return false;
  }
  bool ok = WriteAll(fd, Encode(key, tiles));
  // Saved at once, because close and unlink may overwrite errno.
  int error = ok ? 0 : errno;
  // close can report a write error that came late, so the rename waits for it; an earlier error
  // keeps its place in the message.
  if (::close(fd) != 0 && ok) ok = false, error = errno;
  if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) ok = false, error = errno;
  if (!ok) {
    why = path + ": " + std::strerror(error ? error : EIO);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}
}  // namespace NavBakeFile
