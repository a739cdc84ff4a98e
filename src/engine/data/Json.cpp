#include "core/data/Json.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "core/data/DataError.h"

namespace {

// Tells the SAX handler how far the parser has read, so every node gets its line and column.
struct Cursor {
  const char* begin = nullptr;
  // One past the last character stepped over, so at - begin is the number of characters read.
  const char* at = nullptr;
};

// Copies share one Cursor through the pointer, so it keeps advancing although the parser works on
// its own copy.
class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* p, Cursor* cursor) : _p(p), _cursor(cursor) {}
  reference operator*() const { return *_p; }
  CountingIterator& operator++() {
    ++_p;
    if (_cursor) _cursor->at = _p;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator old = *this;
    ++*this;
    return old;
  }
  bool operator==(const CountingIterator& o) const { return _p == o._p; }
  bool operator!=(const CountingIterator& o) const { return _p != o._p; }

 private:
  const char* _p = nullptr;
  Cursor* _cursor = nullptr;
};

// Keeps the offset where each line starts, so a lookup is a binary search instead of a new scan of
// the text.
class LineTable {
 public:
  explicit LineTable(std::string_view text) {
    _starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') _starts.push_back(i + 1);
  }
  // 1-based line and column of a byte offset.
  std::pair<int, int> At(size_t offset) const {
    auto it = std::upper_bound(_starts.begin(), _starts.end(), offset);
    size_t line = static_cast<size_t>(it - _starts.begin());
    return {static_cast<int>(line), static_cast<int>(offset - _starts[line - 1] + 1)};
  }

 private:
  std::vector<size_t> _starts;
};

// The library's text without its own framing: "[json.exception.parse_error.101] parse error at
// line 3, column 5: syntax error while parsing ..." keeps the part after the position, and
// "[json.exception.out_of_range.406] number overflow parsing '1e400'" the part after the bracket.
std::string Reason(const std::string& what) {
  // The position is tried first: a message that has one also begins with the bracket, and the
  // second rule would leave the position in.
  const size_t column = what.find("column");
  const size_t afterPosition = column == std::string::npos ? std::string::npos : what.find(": ", column);
  if (afterPosition != std::string::npos) return what.substr(afterPosition + 2);
  const size_t bracket = what.find("] ");
  if (what.rfind("[json.exception.", 0) == 0 && bracket != std::string::npos) return what.substr(bracket + 2);
  return what;
}

class Builder : public nlohmann::json_sax<nlohmann::json> {
 public:
  Builder(std::string_view text, const Cursor& cursor, const std::string& source)
      : _text(text), _lines(text), _cursor(cursor), _source(source) {}

  bool null() override { return Value(DataValue()); }
  bool boolean(bool v) override { return Value(DataValue::Bool(v)); }
  bool number_integer(number_integer_t v) override { return Value(DataValue::Integer(v)); }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(INT64_MAX)) return Value(DataValue::Float(static_cast<double>(v)));
    return Value(DataValue::Integer(static_cast<int64_t>(v)));
  }
  bool number_float(number_float_t v, const string_t&) override { return Value(DataValue::Float(v)); }
  bool string(string_t& v) override { return Value(DataValue::String(std::move(v))); }
  bool binary(binary_t&) override { return Value(DataValue()); }
  bool start_object(std::size_t) override { return Open(DataValue::Record()); }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(DataValue::List()); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    Frame& f = _stack.back();
    if (f.value.Has(k)) {
      auto [line, column] = _lines.At(TokenStart(LastRead()));
      throw DataError(_source, line, column, "the key \"" + k + "\" appears twice");
    }
    f.key = std::move(k);
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    const std::string reason = Reason(ex.what());
    size_t offset = position > 0 ? position - 1 : 0;
    if (offset > _text.size()) offset = _text.size();
    MissingComma(reason, offset);
    auto [line, column] = _lines.At(offset);
    throw DataError(_source, line, column, reason);
  }

  DataValue Take() { return std::move(_root); }

 private:
  struct Frame {
    DataValue value;
    std::string key;
  };

  // The token just read ends at the last non-blank character before the reader's position
  // (numbers cost one character of look-ahead).
  size_t LastRead() const {
    size_t end = static_cast<size_t>(_cursor.at - _cursor.begin);
    size_t i = end > 0 ? end - 1 : 0;
    while (i > 0 && (_text[i] == ' ' || _text[i] == '\n' || _text[i] == '\r' || _text[i] == '\t')) --i;
    return i;
  }
  std::pair<int, int> Here() const { return _lines.At(LastRead()); }

  static bool IsBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

  // A value followed by another inside a list or record, with no ',' between them: the parser
  // stops at the second one, often at the start of the next line; the comma belongs at the end of
  // the first, so that is where the error is reported. `offset` is the last character read.
  void MissingComma(const std::string& reason, size_t offset) const {
    const bool inRecord = reason.find("while parsing object") != std::string::npos &&
                          reason.find("expected '}'") != std::string::npos;
    const bool inList = reason.find("while parsing array") != std::string::npos &&
                        reason.find("expected ']'") != std::string::npos;
    if ((!inRecord && !inList) || offset >= _text.size()) return;
    // The start of the value the parser did not expect.
    // A number is read one character past its end.
    if (offset > 0 && std::string_view(",]}: \n\r\t").find(_text[offset]) != std::string_view::npos) --offset;
    size_t start = offset;
    const char c = _text[offset];
    if (c == '"' || std::string_view("0123456789+-.eEtruefalsn").find(c) != std::string_view::npos)
      start = TokenStart(offset);
    else if (c != '{' && c != '[')
      return;
    size_t before = start;
    while (before > 0 && IsBlank(_text[before - 1])) --before;
    if (before == 0) return;
    // The character before it must end a value: a string, a number, true, false, null, or a list or record.
    if (std::string_view("\"}]0123456789.eEl").find(_text[before - 1]) == std::string_view::npos) return;
    auto [line, column] = _lines.At(before - 1);
    throw DataError(_source, line, column + 1,
                    std::string("expected ',' or '") + (inRecord ? '}' : ']') + "' after this value: missing comma?");
  }

  // Where the scalar that ends at `last` begins: its opening quote, or its first character.
  size_t TokenStart(size_t last) const {
    if (_text[last] == '"') {
      // Walks back to the nearest quote that is not escaped. An odd number of backslashes before a
      // quote makes it part of the string; an even number, zero included, makes it the opening
      // one.
      for (size_t i = last; i-- > 0;) {
        if (_text[i] != '"') continue;
        size_t slashes = 0;
        while (slashes < i && _text[i - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0) return i;
      }
      return last;
    }
    // After a number, `last` may be the look-ahead character: in "12," it is the comma. Testing
    // the character before i still leads back to the 1.
    size_t i = last;
    while (i > 0 && std::string_view("0123456789+-.eEtruefalsn").find(_text[i - 1]) != std::string_view::npos) --i;
    return i;
  }

  bool Value(DataValue v) {
    // A value's place is where it begins, the column a reader looks for.
    auto [line, column] = _lines.At(TokenStart(LastRead()));
    v.SetPosition(line, column);
    Place(std::move(v));
    return true;
  }
  bool Open(DataValue v) {
    // A bracket is a single character, so the last one read is also where the container begins.
    auto [line, column] = Here();
    // Tested before the push, so at most kMaxDepth containers are open at once. This also bounds
    // the recursion of ToJson for parsed values.
    if (_stack.size() >= Json::kMaxDepth)
      throw DataError(_source, line, "column " + std::to_string(column) + ": values nested deeper than " +
                                         std::to_string(Json::kMaxDepth) + " levels");
    v.SetPosition(line, column);
    _stack.push_back({std::move(v), {}});
    return true;
  }
  bool Close() {
    // Popped before Place runs, so the top of the stack is then the parent, or the stack is empty
    // and the value becomes the root.
    DataValue v = std::move(_stack.back().value);
    _stack.pop_back();
    Place(std::move(v));
    return true;
  }
  void Place(DataValue v) {
    if (_stack.empty()) {
      _root = std::move(v);
    } else if (_stack.back().value.IsList()) {
      _stack.back().value.Push(std::move(v));
    } else {
      _stack.back().value.Set(std::move(_stack.back().key), std::move(v));
    }
  }

  std::string_view _text;
  LineTable _lines;
  const Cursor& _cursor;
  const std::string& _source;
  std::vector<Frame> _stack;
  DataValue _root;
};

nlohmann::ordered_json ToJson(const DataValue& v) {
  switch (v.GetKind()) {
    case DataValue::Kind::Null: return nullptr;
    case DataValue::Kind::Bool: return v.AsBool();
    case DataValue::Kind::Integer: return v.AsInteger();
    case DataValue::Kind::Float: return v.AsNumber();
    case DataValue::Kind::String: return v.AsString();
    case DataValue::Kind::List: {
      nlohmann::ordered_json a = nlohmann::ordered_json::array();
      for (const DataValue& item : v.Items()) a.push_back(ToJson(item));
      return a;
    }
    case DataValue::Kind::Record: {
      // The ordered kind keeps the record's key order; the library's plain object would sort the
      // keys.
      nlohmann::ordered_json o = nlohmann::ordered_json::object();
      for (size_t i = 0; i < v.Size(); ++i) o[v.Key(i)] = ToJson(v[i]);
      return o;
    }
  }
  return nullptr;
}

}  // namespace

namespace Json {

DataValue Parse(std::string_view text, const std::string& sourceName) {
  // The library reads a NUL as the end of its input: what follows it would be ignored, or the
  // file would read as cut short.
  if (const size_t nul = text.find('\0'); nul != std::string_view::npos) {
    auto [line, column] = LineTable(text.substr(0, nul + 1)).At(nul);
    throw DataError(sourceName, line, column, "a NUL byte: the file is damaged, or not text");
  }
  Cursor cursor{text.data(), text.data()};
  Builder builder(text, cursor, sourceName);
  CountingIterator first(text.data(), &cursor);
  CountingIterator last(text.data() + text.size(), nullptr);
  try {
    nlohmann::json::sax_parse(first, last, &builder);
  } catch (const nlohmann::json::exception& e) {
    // Whatever else the library may throw while reading is a failure of this text, not a crash.
    throw DataError(sourceName, 0, std::string("not readable JSON: ") + e.what());
  }
  return builder.Take();
}

DataValue ReadFile(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw DataError(path, 0, "is a directory, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(path, 0, "cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(path, 0, "cannot read the file");
  return Parse(text.str(), path);
}

// A negative indent puts everything on one line; 0 still breaks lines.
std::string Write(const DataValue& value, int indent) { return ToJson(value).dump(indent < 0 ? -1 : indent); }

}  // namespace Json
