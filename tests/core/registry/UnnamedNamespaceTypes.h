#pragma once
#include <typeinfo>

// The type_info of a type called `Local` in an unnamed namespace of another file.
const std::type_info& OtherFilesLocalType();
