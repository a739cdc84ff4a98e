#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "core/data/DataValue.h"
#include "core/registry/FieldError.h"
#include "core/registry/TypeKey.h"

// How a field value becomes a data value, the way back of FieldReader for the kinds the game's own
// files hold: bool, integers, float and double, std::string, std::vector of those and declared
// records (their fields in declared order). A float is written as the double of its shortest exact
// decimal form, so 0.3f reads 0.3 in the file and not 0.30000001192092896. A number JSON has no
// form for (infinity, NaN) throws FieldError; a kind with no writer throws std::logic_error.
template <class V, class Enable = void>
struct FieldWriter;

namespace field_detail {
double ShortestDouble(float value);
DataValue FiniteNumber(double value);
// A declared record's fields, in declared order.
DataValue WriteRecord(const TypeKey& type, const void* record);
}  // namespace field_detail

template <>
struct FieldWriter<bool> {
  static DataValue Write(bool v) { return DataValue::Bool(v); }
};

template <class V>
struct FieldWriter<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static DataValue Write(V v) {
    if constexpr (std::is_unsigned_v<V> && sizeof(V) >= sizeof(int64_t)) {
      if (v > static_cast<V>(std::numeric_limits<int64_t>::max())) return DataValue::Float(static_cast<double>(v));
    }
    return DataValue::Integer(static_cast<int64_t>(v));
  }
};

template <>
struct FieldWriter<float> {
  static DataValue Write(float v) { return field_detail::FiniteNumber(field_detail::ShortestDouble(v)); }
};
template <>
struct FieldWriter<double> {
  static DataValue Write(double v) { return field_detail::FiniteNumber(v); }
};

template <>
struct FieldWriter<std::string> {
  static DataValue Write(const std::string& v) { return DataValue::String(v); }
};

template <class V, class A>
struct FieldWriter<std::vector<V, A>> {
  static DataValue Write(const std::vector<V, A>& items) {
    DataValue list = DataValue::List();
    for (size_t i = 0; i < items.size(); ++i) {
      try {
        list.Push(FieldWriter<V>::Write(items[i]));
      } catch (const FieldError& e) {
        throw e.Within("[" + std::to_string(i) + "]");
      }
    }
    return list;
  }
};

// Declared records; anything else is refused when written.
template <class V, class Enable>
struct FieldWriter {
  static DataValue Write(const V& v) { return field_detail::WriteRecord(TypeKey::Of<V>(), &v); }
};
