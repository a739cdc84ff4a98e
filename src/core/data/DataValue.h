#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A parsed data file as a tree: null, bool, integer, float, string, list or record with ordered
// keys. Integers and floats stay apart so that a whole-number field can refuse 1.5. Each node
// remembers where it started in its file (line and column from 1; 0 for values made in code),
// so loaders can name the spot of a bad value.
class DataValue {
 public:
  enum class Kind : uint8_t { Null, Bool, Integer, Float, String, List, Record };

  DataValue() = default;
  static DataValue Bool(bool v);
  static DataValue Integer(int64_t v);
  static DataValue Float(double v);
  static DataValue String(std::string v);
  static DataValue List();
  static DataValue Record();

  Kind GetKind() const { return _kind; }
  bool IsNull() const { return _kind == Kind::Null; }
  bool IsBool() const { return _kind == Kind::Bool; }
  bool IsInteger() const { return _kind == Kind::Integer; }
  bool IsNumber() const { return _kind == Kind::Integer || _kind == Kind::Float; }
  bool IsString() const { return _kind == Kind::String; }
  bool IsList() const { return _kind == Kind::List; }
  bool IsRecord() const { return _kind == Kind::Record; }

  // Accessors for the matching kind; a mismatch throws std::logic_error (check the kind first).
  bool AsBool() const;
  int64_t AsInteger() const;
  double AsNumber() const;  // integers convert
  const std::string& AsString() const;

  // Lists: the items. Records: the values, in file order, with Key(i) their keys.
  size_t Size() const { return _items.size(); }
  const DataValue& operator[](size_t i) const { return _items[i]; }
  const std::vector<DataValue>& Items() const { return _items; }
  const std::string& Key(size_t i) const { return _keys[i]; }
  // Records: the value under key, or none.
  const DataValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }

  void Push(DataValue item);                     // lists
  void Set(std::string key, DataValue value);    // records: replaces an existing key in place

  int Line() const { return _line; }
  int Column() const { return _column; }
  void SetPosition(int line, int column) { _line = line, _column = column; }

  // A short rendering for messages: "fast" (quoted), 1.5, true, null, a list, a record.
  std::string Describe() const;
  static const char* KindName(Kind kind);

 private:
  Kind _kind = Kind::Null;
  bool _bool = false;
  int64_t _integer = 0;
  double _float = 0;
  int _line = 0;
  int _column = 0;
  std::string _string;
  std::vector<DataValue> _items;
  std::vector<std::string> _keys;  // records only, parallel to _items
};
