/*
 * Builds a key's text, spotting unnamed namespaces by their marker in Itanium-mangled names.
 */
#include "core/registry/TypeKey.h"

#include <cstdint>

TypeKey::TypeKey(const std::type_info& type) : _name(type.name()) {
  if (_name.find("_GLOBAL__N_") != std::string::npos)
    _name += '@' + std::to_string(reinterpret_cast<std::uintptr_t>(&type));
}
