#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataValue.h"
#include "core/registry/TypeKey.h"

class Component;
class ReadContext;
class TableAsset;

// The values a field takes (TypeBuilder::Range): a number within min..max, or a list of min..max
// items.
struct FieldRange {
  double min = 0;
  double max = 0;
};

// One field a data file may set. `apply` reads the value into the field of `self`, a pointer to the
// declaring type (TypeInfo::SelfOf* give it); it throws FieldError for a value that does not fit,
// one outside the field's declared range included. `write` gives the field's value back as data;
// fields set through a setter have none. `unset`, only for a reference the type cannot work
// without (TypeBuilder::Required), tells whether the file left it unset; loading then stops.
struct FieldInfo {
  std::string name;
  std::function<void(void* self, const DataValue& value, ReadContext& context)> apply;
  std::function<DataValue(const void* self)> write;
  std::function<bool(const void* self)> unset;
  std::optional<FieldRange> range;
};

// One operation a scene may bind to a signal (a button press, a listener). `invoke` runs the
// no-argument form; operations taking one argument keep it in `invokeWithArg` as a
// std::function<void(Component&, A)>, with `argType` = typeid(A) telling which A.
struct OperationInfo {
  std::string name;
  std::function<void(Component&)> invoke;
  TypeKey argType = typeid(void);
  std::shared_ptr<const void> invokeWithArg;
};

enum class TypeCategory { Component, TableAsset, Record };

// What the registry knows of one declared type.
struct TypeInfo {
  std::string name;
  TypeCategory category = TypeCategory::Record;
  TypeKey type = typeid(void);
  // Declared fields and operations, the bases' included (declared with TypeBuilder::Base).
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Names of the declared bases, nearest first.
  std::vector<std::string> bases;

  std::function<std::unique_ptr<Component>()> createComponent;   // components
  void* (*selfOfComponent)(Component*) = nullptr;
  std::function<std::shared_ptr<TableAsset>()> createAsset;       // table assets
  void* (*selfOfAsset)(TableAsset*) = nullptr;
  std::function<std::shared_ptr<void>()> createRecord;            // records (a default value)

  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
  // This type or one of its declared bases is called `typeName`.
  bool IsA(std::string_view typeName) const;
};

// Process-wide table of declared types, filled by CAROM_DECLARE at static initialisation and
// completed lazily: a type's declaration runs at its first look-up, so declarations may name
// types registered in any order. Main thread only after start-up.
class TypeRegistry {
 public:
  using DeclareFn = std::function<void(TypeInfo&)>;

  // Called by CAROM_DECLARE; returns true so it can initialise a static.
  static bool Add(std::string name, TypeKey type, DeclareFn declare);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const TypeKey& type);
  // Every declared type name, sorted (for "did you mean" hints).
  static std::vector<std::string> Names();

  // Readers for value types the built-in readers do not know (pictures, layer masks...): a
  // std::function<V(const DataValue&, ReadContext&)> stored under typeid(V). Registering again
  // replaces the reader.
  template <class V>
  using ValueReader = std::function<V(const DataValue&, ReadContext&)>;
  template <class V>
  static void AddValueReader(ValueReader<V> reader) {
    SetValueReader(typeid(V), std::make_shared<const ValueReader<V>>(std::move(reader)));
  }
  template <class V>
  static const ValueReader<V>* FindValueReader() {
    return static_cast<const ValueReader<V>*>(FindValueReader(TypeKey::Of<V>()));
  }
  // The reader stored under `type`, a ValueReader of that type, or none.
  static const void* FindValueReader(const TypeKey& type);

  // Enumerations: names and values, stored under typeid(E).
  struct EnumTable {
    std::string typeName;
    std::vector<std::pair<std::string, long long>> values;
  };
  static bool AddEnum(TypeKey type, EnumTable table);
  static const EnumTable* FindEnum(const TypeKey& type);

 private:
  static void SetValueReader(TypeKey type, std::shared_ptr<const void> reader);
};
