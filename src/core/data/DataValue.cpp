/*
 * Builds and reads the nodes of a data tree. A node starts as null, and a factory sets its kind
 * together with the one member that kind uses; the accessors then test the kind before touching
 * that member. Lists and records share one item vector, and a record adds a key vector that must
 * stay the same length, index for index.
 */
#include "core/data/DataValue.h"

#include <cstdio>
#include <stdexcept>

DataValue DataValue::Bool(bool v) {
  DataValue d;
  d._kind = Kind::Bool;
  d._bool = v;
  return d;
}
DataValue DataValue::Integer(int64_t v) {
  DataValue d;
  d._kind = Kind::Integer;
  d._integer = v;
  return d;
}
DataValue DataValue::Float(double v) {
  DataValue d;
  d._kind = Kind::Float;
  d._float = v;
  return d;
}
DataValue DataValue::String(std::string v) {
  DataValue d;
  d._kind = Kind::String;
  d._string = std::move(v);
  return d;
}
DataValue DataValue::List() {
  DataValue d;
  d._kind = Kind::List;
  return d;
}
DataValue DataValue::Record() {
  DataValue d;
  d._kind = Kind::Record;
  return d;
}

namespace {
// Throws a logic error rather than a DataError, since a mismatch means the calling code skipped
// its kind check, not that a file is bad.
[[noreturn]] void WrongKind(const char* wanted, DataValue::Kind got) {
  throw std::logic_error(std::string("data value is ") + DataValue::KindName(got) + ", not " + wanted);
}
}  // namespace

bool DataValue::AsBool() const {
  if (_kind != Kind::Bool) WrongKind("a bool", _kind);
  return _bool;
}
int64_t DataValue::AsInteger() const {
  if (_kind != Kind::Integer) WrongKind("an integer", _kind);
  return _integer;
}
double DataValue::AsNumber() const {
  // Whole numbers beyond 2^53 in size may be rounded here, as a double cannot hold them all.
  if (_kind == Kind::Integer) return static_cast<double>(_integer);
  if (_kind != Kind::Float) WrongKind("a number", _kind);
  return _float;
}
const std::string& DataValue::AsString() const {
  if (_kind != Kind::String) WrongKind("a string", _kind);
  return _string;
}

// Unlike the accessors, gives null on a node that is not a record. The pointer leads into _items,
// so adding a key to this record may leave it dangling.
const DataValue* DataValue::Find(std::string_view key) const {
  if (_kind != Kind::Record) return nullptr;
  for (size_t i = 0; i < _keys.size(); ++i)
    if (_keys[i] == key) return &_items[i];
  return nullptr;
}

void DataValue::Push(DataValue item) {
  if (_kind != Kind::List) WrongKind("a list", _kind);
  _items.push_back(std::move(item));
}

void DataValue::Set(std::string key, DataValue value) {
  if (_kind != Kind::Record) WrongKind("a record", _kind);
  for (size_t i = 0; i < _keys.size(); ++i)
    if (_keys[i] == key) {
      // The key keeps its old place in the order; only the value, with its own file position,
      // changes.
      _items[i] = std::move(value);
      return;
    }
  _keys.push_back(std::move(key));
  _items.push_back(std::move(value));
}

std::string DataValue::Describe() const {
  switch (_kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return _bool ? "true" : "false";
    case Kind::Integer: return std::to_string(_integer);
    case Kind::Float: {
      char buf[32];
      // %g keeps six significant digits, so 0.12345678 reads 0.123457; the longest result fits the
      // buffer easily.
      std::snprintf(buf, sizeof buf, "%g", _float);
      return buf;
    }
    case Kind::String: {
      constexpr size_t kMax = 40;
      if (_string.size() <= kMax) return "\"" + _string + "\"";
      return "\"" + _string.substr(0, kMax) + "...\"";
    }
    case Kind::List: return "a list";
    case Kind::Record: return "a record";
  }
  return "?";
}

const char* DataValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "a bool";
    case Kind::Integer: return "a whole number";
    case Kind::Float: return "a number";
    case Kind::String: return "a string";
    case Kind::List: return "a list";
    case Kind::Record: return "a record";
  }
  return "?";
}
