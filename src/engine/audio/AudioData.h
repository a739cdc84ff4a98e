#pragma once
#include <initializer_list>
#include <string>

#include "core/data/DataError.h"
#include "core/data/DataValue.h"

// Reading the fields of a sound or track file, with messages that name the file, the line and
// the field's path ("layers[1].attack"). Keys a record does not know are faults too: a misspelt
// key would otherwise be silently ignored.
class AudioData {
 public:
  AudioData(const std::string& file, const DataValue& value, std::string path)
      : _file(file), _value(value), _path(std::move(path)) {}

  const DataValue& Value() const { return _value; }
  const std::string& File() const { return _file; }
  std::string PathOf(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

  [[noreturn]] void Fail(const DataValue& at, const std::string& path, const std::string& what) const {
    throw DataError(_file, at.Line(), "field \"" + path + "\": " + what);
  }
  void ExpectRecord() const {
    if (!_value.IsRecord()) Fail(_value, _path.empty() ? "(top)" : _path, "expected a record, got " + _value.Describe());
  }
  void OnlyKeys(std::initializer_list<const char*> known) const {
    for (size_t i = 0; i < _value.Size(); ++i) {
      bool found = false;
      std::string list;
      for (const char* k : known) {
        found = found || _value.Key(i) == k;
        if (!list.empty()) list += ", ";
        list += k;
      }
      if (!found) Fail(_value[i], PathOf(_value.Key(i)), "unknown key (keys: " + list + ")");
    }
  }
  // The number under key, kept when missing; a value outside lo..hi is a fault.
  void Number(const char* key, float& out, float lo, float hi) const {
    const DataValue* v = _value.Find(key);
    if (!v) return;
    if (!v->IsNumber()) Fail(*v, PathOf(key), "expected a number, got " + v->Describe());
    const double d = v->AsNumber();
    if (!(d >= lo && d <= hi))
      Fail(*v, PathOf(key), "expected a number from " + Short(lo) + " to " + Short(hi) + ", got " + v->Describe());
    out = static_cast<float>(d);
  }
  void Whole(const char* key, int& out, int lo, int hi) const {
    const DataValue* v = _value.Find(key);
    if (!v) return;
    if (!v->IsInteger() || v->AsInteger() < lo || v->AsInteger() > hi)
      Fail(*v, PathOf(key), "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                                ", got " + v->Describe());
    out = static_cast<int>(v->AsInteger());
  }
  const DataValue* Text(const char* key) const {
    const DataValue* v = _value.Find(key);
    if (v && !v->IsString()) Fail(*v, PathOf(key), "expected a text, got " + v->Describe());
    return v;
  }

 private:
  static std::string Short(float f) {
    std::string s = std::to_string(f);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const std::string& _file;
  const DataValue& _value;
  std::string _path;
};
