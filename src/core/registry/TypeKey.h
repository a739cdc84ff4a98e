#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>

// A C++ type as the registry's tables know it: by its mangled name, not by the address of its
// type_info. A file that sees a class only forward-declared may get a type_info of its own for a
// pointer to it, and a standard library that compares type_info by address (libc++) would then
// miss the reader registered where the class is complete. Types in an unnamed namespace are the
// exception: two files may each have one of the same name, so their key keeps the address too
// (only their own file can name them, and it has one type_info for each).
class TypeKey {
 public:
  // Implicit, so that typeid(T) reads as a key.
  TypeKey(const std::type_info& type);
  // Made once per type, so the look-ups of a field read build no name.
  template <class T>
  static const TypeKey& Of() {
    static const TypeKey key(typeid(T));
    return key;
  }

  const std::string& Name() const { return _name; }
  bool operator==(const TypeKey& other) const = default;

 private:
  std::string _name;
};

template <>
struct std::hash<TypeKey> {
  size_t operator()(const TypeKey& key) const noexcept { return std::hash<std::string>{}(key.Name()); }
};
