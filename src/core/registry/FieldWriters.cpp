#include "core/registry/FieldWriters.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/registry/TypeRegistry.h"

namespace field_detail {

double ShortestDouble(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double d = value;
  if (ec == std::errc()) std::from_chars(buffer, end, d);
  return d;
}

DataValue FiniteNumber(double value) {
  if (!std::isfinite(value)) throw FieldError("not a finite number, which a data file cannot hold");
  return DataValue::Float(value);
}

DataValue WriteRecord(const TypeKey& type, const void* record) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info || info->category != TypeCategory::Record)
    throw std::logic_error("fields of this kind (" + type.Name() + ") cannot be written to data");
  DataValue out = DataValue::Record();
  for (const FieldInfo& field : info->fields) {
    if (!field.write)
      throw std::logic_error(info->name + "." + field.name + " is set through a setter and cannot be written to data");
    try {
      out.Set(field.name, field.write(record));
    } catch (const FieldError& e) {
      throw e.Within("." + field.name);
    }
  }
  return out;
}

}  // namespace field_detail
