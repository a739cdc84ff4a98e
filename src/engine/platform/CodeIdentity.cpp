/*
 * Turns code addresses into a string of build ids by reading the ELF notes of the objects loaded
 * in this process. For each address, CodeIdentity runs a new walk with dl_iterate_phdr; Visit
 * picks the object whose loadable segment covers the address, and BuildIdOf reads its id, passed
 * back through Search. Outside Linux the result is empty.
 */
#include "engine/platform/CodeIdentity.h"

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#endif

namespace {
#if defined(__linux__)
struct Search {
  uintptr_t address = 0;
  bool found = false;
  std::string buildId;
};

std::string BuildIdOf(const dl_phdr_info& info) {
  for (int i = 0; i < info.dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info.dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info.dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const unsigned char* name = p + sizeof note;
      // Name and descriptor are each padded to four bytes: a size of 5 takes 8, a size of 20 stays
      // 20.
      const unsigned char* desc = name + ((note.n_namesz + 3u) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3u) & ~3u);
      // A note running past its segment ends the scan there, before its name or bytes are read.
      if (next > end) break;
      // The name size of 4 counts the terminating null, which memcmp checks too.
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0 && note.n_descsz > 0) {
        static const char kHex[] = "0123456789abcdef";
        std::string id;
        for (unsigned k = 0; k < note.n_descsz; ++k) {
          id.push_back(kHex[desc[k] >> 4]);
          id.push_back(kHex[desc[k] & 15]);
        }
        return id;
      }
      p = next;
    }
  }
  return {};
}

int Visit(dl_phdr_info* info, size_t, void* data) {
  auto* s = static_cast<Search*>(data);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    const uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (s->address >= start && s->address < start + ph.p_memsz) {
      s->found = true;
      s->buildId = BuildIdOf(*info);
      // A non-zero result stops dl_iterate_phdr at the object found.
      return 1;
    }
  }
  return 0;
}
#endif
}  // namespace

std::string CodeIdentity(std::initializer_list<const void*> code) {
#if defined(__linux__)
  std::string identity;
  for (const void* address : code) {
    Search s;
    s.address = reinterpret_cast<uintptr_t>(address);
    dl_iterate_phdr(Visit, &s);
    // One unidentified address empties the whole result, so a partial identity never gets out.
    if (!s.found || s.buildId.empty()) return {};
    identity += s.buildId;
    identity += ';';
  }
  return identity;
#else
  (void)code;
  return {};
#endif
}
