/*
 * Hands out the type_info of a type that only this file can name.
 */
#include "core/registry/UnnamedNamespaceTypes.h"

namespace {
struct Local {};
}  // namespace

const std::type_info& OtherFilesLocalType() { return typeid(Local); }
