/*
 * Whole-string tests run first, then a walk over the parts between slashes; the first fault found
 * is returned as text.
 */
#include "core/data/AssetName.h"

namespace AssetName {
std::string Problem(std::string_view name) {
  if (name.empty()) return "the name is empty";
  if (name.find('\0') != std::string_view::npos) return "it holds a NUL character";
  if (name.find('\\') != std::string_view::npos) return "it holds a backslash (write parts with '/')";
  if (name.front() == '/') return "it is an absolute path (names are relative to their folder)";
  // The <= gives a trailing slash its own turn: for "a/" start becomes 2, equal to the size, and
  // the empty last part is refused.
  for (size_t start = 0; start <= name.size();) {
    size_t slash = name.find('/', start);
    std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return "it climbs out of its folder with \"..\"";
    if (part.empty() || part == ".") return "it has an empty or \".\" part";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return {};
}
}  // namespace AssetName
