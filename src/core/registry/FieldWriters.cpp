/*
 * Turns field values into data values for the FieldWriter templates. WriteRecord walks a declared
 * type's fields and calls each one's `write`, which may come back here for a nested record, while
 * floats pass through ShortestDouble and then FiniteNumber.
 */
#include "core/registry/FieldWriters.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "core/registry/TypeRegistry.h"

namespace field_detail {

// Found by printf rather than to_chars, which the browser build's libc++ lacks for floats.
double ShortestDouble(float value) {
  // Infinity and NaN go through unchanged, for FiniteNumber to refuse.
  if (!std::isfinite(value)) return value;
  char buffer[32];
  // Nine significant digits identify any finite float, so the loop finds a match: 0.3f already
  // matches at one digit, as "0.3".
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) return std::strtod(buffer, nullptr);
  }
  return value;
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
      // Each level puts its own step in front, building paths such as ".Rows[1].Name".
      throw e.Within("." + field.name);
    }
  }
  return out;
}

}  // namespace field_detail
