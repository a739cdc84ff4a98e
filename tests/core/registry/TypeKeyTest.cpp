#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/data/DataValue.h"
#include "core/registry/ReadContext.h"
#include "core/registry/TypeRegistry.h"
#include "core/registry/UnnamedNamespaceTypes.h"

// Outside an unnamed namespace: their keys are their names alone.
namespace type_key_test {
struct Token {};
enum class Shade { Light, Dark };
struct Swatch {};
struct FirstSample {};
struct SecondSample {};
}  // namespace type_key_test

namespace {
using type_key_test::Shade;
using type_key_test::Swatch;
using type_key_test::Token;

// A second type_info for T at another address, as a file that sees a class only forward-declared
// may get for a pointer to it. libstdc++ tells type_info apart by name unless the name carries its
// file-local mark '*' (which name() leaves out); other libraries compare the addresses.
class TypeInfoElsewhere : public std::type_info {
 public:
  explicit TypeInfoElsewhere(const char* name) : std::type_info(name) {}
};

template <class T>
const std::type_info& TypeInfoOfAnotherFile() {
#if defined(__GLIBCXX__)
  static const std::string name = std::string("*") + typeid(T).name();
#else
  static const std::string name = typeid(T).name();
#endif
  static const TypeInfoElsewhere info(name.c_str());
  return info;
}

TEST(TypeKey, TablesFindATypeThroughAnotherFilesTypeInfo) {
  const std::type_info& elsewhere = TypeInfoOfAnotherFile<const Token*>();
  // The stand-in must be what defeats a lookup keyed by type_info: the same name, not the same type_info.
  ASSERT_STREQ(elsewhere.name(), typeid(const Token*).name());
  ASSERT_NE(std::type_index(elsewhere), std::type_index(typeid(const Token*)));

  static const Token kToken;
  TypeRegistry::AddValueReader<const Token*>([](const DataValue&, ReadContext&) { return &kToken; });
  const void* reader = TypeRegistry::FindValueReader(elsewhere);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader, TypeRegistry::FindValueReader<const Token*>());

  TypeRegistry::AddEnum(typeid(Shade), {"Shade", {{"Light", 0}, {"Dark", 1}}});
  const TypeRegistry::EnumTable* shades = TypeRegistry::FindEnum(TypeInfoOfAnotherFile<Shade>());
  ASSERT_NE(shades, nullptr);
  EXPECT_EQ(shades->typeName, "Shade");

  TypeRegistry::Add("TypeKeyTestSwatch", typeid(Swatch), [](TypeInfo&) {});
  const TypeInfo* swatch = TypeRegistry::Find(TypeKey(TypeInfoOfAnotherFile<Swatch>()));
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->name, "TypeKeyTestSwatch");
}

TEST(TypeRegistry, TwoTypesUnderOneNameFailWithTheReasonAtEitherLookUp) {
  TypeRegistry::Add("TypeKeyTestSample", typeid(type_key_test::FirstSample), [](TypeInfo&) {});
  EXPECT_FALSE(TypeRegistry::Add("TypeKeyTestSample", typeid(type_key_test::SecondSample), [](TypeInfo&) {}));
  for (const TypeKey& key : {TypeKey::Of<type_key_test::FirstSample>(), TypeKey::Of<type_key_test::SecondSample>()}) {
    try {
      TypeRegistry::Find(key);
      ADD_FAILURE() << key.Name() << " was found";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "two different types are declared under the name \"TypeKeyTestSample\"");
    }
  }
}

struct Local {};

TEST(TypeKey, TypesOfTheSameNameInTwoFilesUnnamedNamespacesStayApart) {
  // Both files call theirs `Local`; their mangled names are the same.
  ASSERT_STREQ(typeid(Local).name(), OtherFilesLocalType().name());
  EXPECT_NE(TypeKey::Of<Local>(), TypeKey(OtherFilesLocalType()));
  EXPECT_EQ(TypeKey::Of<Local>(), TypeKey::Of<Local>());
}

}  // namespace
