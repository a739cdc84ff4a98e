#pragma once
#include "core/data/DataValue.h"
#include "core/registry/TypeKey.h"

// Declared plain records (CAROM_DECLARE on a struct) to and from data values, by field name in
// declared order: the form of the files the game writes itself, the saves. Reading sets the fields
// the value has and leaves the others as they are; keys the record does not declare are skipped at
// its top level, so a file with a key this version does not know still loads. Only plain values
// fit: a field that would resolve an object or table reference is refused.
//
// Errors are FieldErrors whose Where() is the field's path ("Money", "Rows[1].Name"), with the
// offending value's line and column.
namespace RecordValue {
DataValue Write(const TypeKey& type, const void* record);
void Read(const TypeKey& type, void* record, const DataValue& value);

template <class R>
DataValue Write(const R& record) {
  return Write(TypeKey::Of<R>(), &record);
}
template <class R>
void Read(R& record, const DataValue& value) {
  Read(TypeKey::Of<R>(), &record, value);
}
}  // namespace RecordValue
