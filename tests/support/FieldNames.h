#pragma once
#include <string>
#include <vector>

#include "core/registry/TypeRegistry.h"

// The field names a type declares to scene files and table assets, in declared order; empty with
// a "<not declared>" entry when the type is unknown, so the comparison names the missing type.
inline std::vector<std::string> DeclaredFieldNames(const char* type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) return {"<not declared>"};
  std::vector<std::string> names;
  for (const FieldInfo& f : info->fields) names.push_back(f.name);
  return names;
}

struct FieldNamesCase {
  const char* type;
  std::vector<std::string> fields;
};
