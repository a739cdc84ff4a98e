/*
 * Moves whole plain records to and from data by way of the registry's field tables. Both
 * directions check first that the type is a declared record. Write then hands over to WriteRecord,
 * while Read applies the fields itself with a context that refuses every reference.
 */
#include "core/registry/RecordValue.h"

#include <stdexcept>

#include "core/registry/FieldReaders.h"
#include "core/registry/FieldWriters.h"

namespace {
// Plain records name no objects, tables or layers.
class PlainValues final : public ReadContext {
 public:
  SceneObject* ResolveObject(const DataValue& reference) override { Refuse(reference); }
  std::shared_ptr<TableAsset> ResolveTable(const DataValue& name) override { Refuse(name); }
  int LayerByName(std::string_view) override { throw FieldError("a layer name cannot appear here"); }

 private:
  [[noreturn]] static void Refuse(const DataValue& at) { throw FieldError("a reference cannot appear here", at); }
};

const TypeInfo& RecordType(const TypeKey& type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info || info->category != TypeCategory::Record)
    throw std::logic_error(type.Name() + " is not a declared record");
  return *info;
}

// The top level's field paths start without the dot that nested ones get.
FieldError AtTopLevel(const FieldError& e) {
  // ".Rows[1].Name" becomes "Rows[1].Name"; a path with no leading dot stays as it is.
  const std::string& where = e.Where();
  return FieldError(e.what(), where.rfind('.', 0) == 0 ? where.substr(1) : where, e.Line(), e.Column());
}
}  // namespace

namespace RecordValue {
DataValue Write(const TypeKey& type, const void* record) {
  // Called only for its throw, so an undeclared type is reported as such.
  RecordType(type);
  try {
    return field_detail::WriteRecord(type, record);
  } catch (const FieldError& e) {
    throw AtTopLevel(e);
  }
}

void Read(const TypeKey& type, void* record, const DataValue& value) {
  const TypeInfo& info = RecordType(type);
  if (!value.IsRecord()) field_detail::Mismatch("a record of fields", value);
  PlainValues context;
  // The loop follows the declared fields, not the value's keys, so unknown keys go unnoticed. When
  // a field throws, those before it keep their new values.
  for (const FieldInfo& field : info.fields) {
    const DataValue* v = value.Find(field.name);
    if (!v) continue;
    try {
      field.apply(record, *v, context);
    } catch (const FieldError& e) {
      // No dot is added here, so these paths need no AtTopLevel.
      throw e.Within(field.name);
    }
  }
}
}  // namespace RecordValue
