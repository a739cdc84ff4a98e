#pragma once
#include <string>
#include <string_view>

#include "core/data/DataValue.h"

// JSON text to and from DataValue trees: the one reader and writer for every data file, scenes,
// templates, tables and saves alike (implemented by the engine, engine/data/Json.cpp). Parse
// failures, and anything else the JSON library throws while reading, throw DataError naming the
// source, the line and the column; a key given twice in one record is a failure too (the second
// would silently win otherwise), and so is a NUL byte anywhere in the text.
namespace Json {
// Lists and records nest at most this deep; deeper text is refused at the line it goes past it,
// before anything that walks the tree (or frees it) recurses that far.
inline constexpr size_t kMaxDepth = 128;
DataValue Parse(std::string_view text, const std::string& sourceName);
// Reads and parses a whole file; a missing or unreadable file, or a directory, is a DataError
// naming the path.
DataValue ReadFile(const std::string& path);
// Writes compact (indent < 0) or indented text; record keys keep their order.
std::string Write(const DataValue& value, int indent = 2);
}  // namespace Json
