#pragma once
#include <string>
#include <string_view>

// Names that data files give to other files (scenes, templates, tables, pictures) are paths
// under one folder of the assets directory. A name that could reach outside it is refused:
// absolute ("/etc/x"), climbing ("../x", "a/../../x"), with a backslash (a separator elsewhere),
// or with an empty, "." or NUL part.
namespace AssetName {
// Empty when the name stays inside its folder, else why not ("it climbs out with \"..\"").
std::string Problem(std::string_view name);
}  // namespace AssetName
