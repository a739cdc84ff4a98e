/*
 * Converts records to JSON text and back through one visitor interface. A record's Fields names
 * its fields to the visitor: Writer stores each value in a JSON object, Reader looks the name up
 * and fills the value in. Nested records and lists get a visitor of their own with a longer path,
 * which serves to name the field in errors. WriteRecord and ReadRecord are the entry points, and
 * ReadRecord parses the whole text before it touches the record.
 */
#include "core/services/Json.h"

#include <cstdio>
#include <cstdlib>
#include <climits>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using OrderedJson = nlohmann::ordered_json;

namespace {
// Builds paths such as "a.b"; at the top level the prefix is empty and the name stands alone.
std::string Join(const std::string& prefix, const std::string& name) { return prefix.empty() ? name : prefix + "." + name; }

// A float as the double of its shortest exact decimal form, so 0.3f is written 0.3. Found by
// printf rather than to_chars, which the browser build's libc++ lacks for floats.
double ShortestDouble(float f) {
  // NaN never equals itself, so the search below could not match it.
  if (!std::isfinite(f)) return f;
  char buffer[32];
  // Nine significant digits are enough to bring back any float, and fewer often do: one third
  // needs eight, 0.33333334. The text is then read as a double, so the extra digits of the widened
  // float do not show.
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buffer, nullptr) == f) return std::strtod(buffer, nullptr);
  }
  return f;
}

// Wording for the "found" part of an error. Signed and unsigned count as one kind, since that
// difference belongs to the library, not to the text.
const char* KindOf(const OrderedJson& j) {
  switch (j.type()) {
    case OrderedJson::value_t::null: return "null";
    case OrderedJson::value_t::object: return "an object";
    case OrderedJson::value_t::array: return "a list";
    case OrderedJson::value_t::string: return "a string";
    case OrderedJson::value_t::boolean: return "a boolean";
    case OrderedJson::value_t::number_float: return "a fractional number";
    case OrderedJson::value_t::number_integer:
    case OrderedJson::value_t::number_unsigned: return "an integer";
    default: return "an unsupported value";
  }
}

// Fills the JSON object it was given, in the order the fields are visited. It holds that object by
// reference, so the object must outlive it.
class Writer final : public FieldVisitor {
 public:
  Writer(OrderedJson& out, std::string path) : _out(out), _path(std::move(path)) {}

  void Visit(const char* name, int& v) override { _out[name] = v; }
  void Visit(const char* name, float& v) override { _out[name] = Number(name, v); }
  void Visit(const char* name, bool& v) override { _out[name] = v; }
  void Visit(const char* name, std::string& v) override { _out[name] = v; }
  void Visit(const char* name, std::vector<int>& v) override { _out[name] = v; }
  void Visit(const char* name, std::vector<float>& v) override {
    OrderedJson list = OrderedJson::array();
    // Goes element by element so that an error can name the index.
    for (size_t i = 0; i < v.size(); ++i) list.push_back(Number(name, v[i], i));
    _out[name] = std::move(list);
  }
  void Visit(const char* name, std::vector<bool>& v) override {
    OrderedJson list = OrderedJson::array();
    // vector<bool> hands out proxies, so each element is taken as a plain bool first.
    for (bool b : v) list.push_back(b);
    _out[name] = std::move(list);
  }
  void Visit(const char* name, std::vector<std::string>& v) override { _out[name] = v; }
  void VisitRecord(const char* name, RecordRef record) override {
    OrderedJson inner = OrderedJson::object();
    Writer w(inner, Join(_path, name));
    record.Fields(w);
    // Moved only once Fields has returned, because the inner writer refers to this object until
    // then.
    _out[name] = std::move(inner);
  }
  void VisitRecordList(const char* name, RecordListRef list) override {
    OrderedJson items = OrderedJson::array();
    const size_t n = list.size(list.list);
    for (size_t i = 0; i < n; ++i) {
      OrderedJson inner = OrderedJson::object();
      Writer w(inner, Join(_path, name) + "[" + std::to_string(i) + "]");
      // The list's type is hidden here: size and at take the list pointer and give the count and a
      // record to visit.
      list.at(list.list, i).Fields(w);
      items.push_back(std::move(inner));
    }
    _out[name] = std::move(items);
  }

 private:
  // JSON has no NaN or infinity and the library would write null, which Reader refuses for a
  // number, so such values stop the write. SIZE_MAX stands for a value outside a list; otherwise
  // the field reads like "a.b[2]".
  double Number(const char* name, float v, size_t index = SIZE_MAX) const {
    if (!std::isfinite(v)) {
      std::string field = Join(_path, name);
      if (index != SIZE_MAX) field += "[" + std::to_string(index) + "]";
      throw JsonError("JSON writer", field, "not a finite number");
    }
    return ShortestDouble(v);
  }

  OrderedJson& _out;
  std::string _path;
};

// Fills fields from a JSON object. A missing key leaves the field as it was, so defaults survive;
// keys that no field asks for are ignored. A key that is present must have the right type, and
// null counts as a wrong one.
class Reader final : public FieldVisitor {
 public:
  Reader(const OrderedJson& in, const std::string& source, std::string path)
      : _in(in), _source(source), _path(std::move(path)) {}

  void Visit(const char* name, int& v) override {
    if (const OrderedJson* j = Find(name)) v = Int(*j, Join(_path, name));
  }
  void Visit(const char* name, float& v) override {
    if (const OrderedJson* j = Find(name)) v = Float(*j, Join(_path, name));
  }
  void Visit(const char* name, bool& v) override {
    if (const OrderedJson* j = Find(name)) v = Bool(*j, Join(_path, name));
  }
  void Visit(const char* name, std::string& v) override {
    if (const OrderedJson* j = Find(name)) v = String(*j, Join(_path, name));
  }
  void Visit(const char* name, std::vector<int>& v) override { ReadList(name, v, &Reader::Int); }
  void Visit(const char* name, std::vector<float>& v) override { ReadList(name, v, &Reader::Float); }
  void Visit(const char* name, std::vector<bool>& v) override { ReadList(name, v, &Reader::Bool); }
  void Visit(const char* name, std::vector<std::string>& v) override { ReadList(name, v, &Reader::String); }
  void VisitRecord(const char* name, RecordRef record) override {
    const OrderedJson* j = Find(name);
    if (!j) return;
    const std::string field = Join(_path, name);
    if (!j->is_object()) Fail(field, "an object", *j);
    Reader r(*j, _source, field);
    record.Fields(r);
  }
  void VisitRecordList(const char* name, RecordListRef list) override {
    const OrderedJson* j = Find(name);
    if (!j) return;
    const std::string field = Join(_path, name);
    if (!j->is_array()) Fail(field, "a list", *j);
    // Resized before reading, so each item has a record to fill; a key missing from an item leaves
    // that record's field as resize left it.
    list.resize(list.list, j->size());
    for (size_t i = 0; i < j->size(); ++i) {
      const std::string item = field + "[" + std::to_string(i) + "]";
      if (!(*j)[i].is_object()) Fail(item, "an object", (*j)[i]);
      Reader r((*j)[i], _source, item);
      list.at(list.list, i).Fields(r);
    }
  }

 private:
  // The pointer leads into the parsed document and is valid only as long as that lives.
  const OrderedJson* Find(const char* name) const {
    auto it = _in.find(name);
    return it == _in.end() ? nullptr : &*it;
  }

  [[noreturn]] void Fail(const std::string& field, const char* expected, const OrderedJson& found) const {
    throw JsonError(_source, field, std::string("expected ") + expected + ", found " + KindOf(found));
  }

  int Int(const OrderedJson& j, const std::string& field) const {
    // The library stores non-negative integers as unsigned. They are tested in that form because a
    // huge one would wrap as int64: 18446744073709551615 would read as -1 and pass.
    if (j.is_number_unsigned()) {
      const auto u = j.get<uint64_t>();
      if (u > static_cast<uint64_t>(INT_MAX)) throw JsonError(_source, field, "integer out of range");
      return static_cast<int>(u);
    }
    if (j.is_number_float()) {
      // 1e20, or a whole number too long for 64 bits, arrives as a double: it is an integer out
      // of range, not a fraction.
      const double d = j.get<double>();
      // Only whole values outside the int range stop here. 2.5, and also 2.0, go on to fail as a
      // fractional number.
      if (std::isfinite(d) && std::floor(d) == d && (d < INT_MIN || d > INT_MAX))
        throw JsonError(_source, field, "integer out of range");
    }
    if (!j.is_number_integer()) Fail(field, "an integer", j);
    // Only negative integers from the text get this far, so the lower limit is the one that
    // matters.
    const auto i = j.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) throw JsonError(_source, field, "integer out of range");
    return static_cast<int>(i);
  }
  float Float(const OrderedJson& j, const std::string& field) const {
    // Integers are accepted too, so 3 is fine for a float field.
    if (!j.is_number()) Fail(field, "a number", j);
    const double d = j.get<double>();
    // Tested as a double, because converting a value outside float's range is undefined. 1e39 is
    // refused, while 0.1 is simply rounded.
    if (std::fabs(d) > std::numeric_limits<float>::max()) throw JsonError(_source, field, "number out of range");
    return static_cast<float>(d);
  }
  bool Bool(const OrderedJson& j, const std::string& field) const {
    if (!j.is_boolean()) Fail(field, "true or false", j);
    return j.get<bool>();
  }
  std::string String(const OrderedJson& j, const std::string& field) const {
    if (!j.is_string()) Fail(field, "a string", j);
    return j.get<std::string>();
  }

  // Shared by the plain lists; read is the member function that converts one element.
  template <class T, class F>
  void ReadList(const char* name, std::vector<T>& out, F read) const {
    const OrderedJson* j = Find(name);
    if (!j) return;
    const std::string field = Join(_path, name);
    if (!j->is_array()) Fail(field, "a list", *j);
    // Collected apart and moved in at the end, so a bad element leaves the field's old list
    // intact.
    std::vector<T> values;
    values.reserve(j->size());
    for (size_t i = 0; i < j->size(); ++i)
      values.push_back((this->*read)((*j)[i], field + "[" + std::to_string(i) + "]"));
    out = std::move(values);
  }

  // Both references must outlive the reader; nested readers point to parts of the same document
  // and to the same source name.
  const OrderedJson& _in;
  const std::string& _source;
  std::string _path;
};
// Records are flat or nearly so; deeper nesting is damage, refused before it is built.
constexpr int kMaxDepth = 64;
// A type of its own, so the depth error can be told from the library's exceptions.
struct TooDeep {};

OrderedJson::parser_callback_t DepthLimit() {
  return [](int depth, OrderedJson::parse_event_t event, OrderedJson&) {
    // The outermost value has depth 0, so 64 nested containers pass and the 65th is refused.
    // Throwing ends the parse at once; returning false would only drop the value and read on.
    if (depth >= kMaxDepth && (event == OrderedJson::parse_event_t::object_start ||
                               event == OrderedJson::parse_event_t::array_start))
      throw TooDeep{};
    return true;
  };
}
}  // namespace

namespace Json {
// Gives compact text on one line. A number that is not finite throws JsonError, and no text is
// returned.
std::string WriteRecord(RecordRef record) {
  OrderedJson out = OrderedJson::object();
  Writer w(out, "");
  record.Fields(w);
  return out.dump();
}

void ReadRecord(std::string_view text, RecordRef record, const std::string& source) {
  OrderedJson in;
  try {
    in = OrderedJson::parse(text.begin(), text.end(), DepthLimit());
  } catch (const OrderedJson::parse_error& e) {
    // The more specific exception has to be caught first, since it derives from the one caught
    // next.
    throw JsonError(source, "", std::string("not valid JSON (") + e.what() + ")");
  } catch (const OrderedJson::exception& e) {
    // Not only syntax: a number too large for a double (1e400) is the library's out_of_range.
    throw JsonError(source, "", std::string("not readable JSON (") + e.what() + ")");
  } catch (const TooDeep&) {
    throw JsonError(source, "", "values nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  // Fields are looked up by key, so a list or a bare value at the top cannot be a record.
  if (!in.is_object()) throw JsonError(source, "", std::string("expected an object, found ") + KindOf(in));
  Reader r(in, source, "");
  try {
    // Fields are filled one after another, so if this throws, those read before the error keep
    // their new values.
    record.Fields(r);
  } catch (const OrderedJson::exception& e) {
    // Library errors raised while fields are read also reach the caller as JsonError with the
    // source's name.
    throw JsonError(source, "", std::string("not readable JSON (") + e.what() + ")");
  }
}
}  // namespace Json
