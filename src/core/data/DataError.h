#pragma once
#include <stdexcept>
#include <string>

// A data file that cannot be used: unreadable, malformed, or with a value that does not fit.
// what() is the whole message, starting with the file (and line and column when known, as
// "file:line:column:"), then the field when the error is about one ("field \"Money\": "),
// written so that the file can be fixed from the message alone.
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, int line, const std::string& message) : DataError(std::move(file), line, 0, message) {}
  DataError(std::string file, int line, int column, const std::string& message)
      : DataError(std::move(file), line, column, {}, message) {}
  DataError(std::string file, int line, int column, std::string field, const std::string& message)
      : std::runtime_error(Compose(file, line, column, field, message)),
        _file(std::move(file)),
        _field(std::move(field)),
        _message(message),
        _line(line),
        _column(column) {}

  const std::string& File() const { return _file; }
  // The dotted path of the field ("Stats.BounceLevel", "Rows[1]"); empty for the file as a whole.
  const std::string& Field() const { return _field; }
  int Line() const { return _line; }
  int Column() const { return _column; }
  // The message alone, without the file, place and field in front.
  const std::string& Message() const { return _message; }

 private:
  static std::string Compose(const std::string& file, int line, int column, const std::string& field,
                             const std::string& message) {
    // Appended piece by piece: g++ 12 at -O3 misreports "literal" + std::string (-Wrestrict).
    std::string s = file;
    if (line > 0) {
      s += ':';
      s += std::to_string(line);
      if (column > 0) {
        s += ':';
        s += std::to_string(column);
      }
    }
    s += ": ";
    if (!field.empty()) {
      s += "field \"";
      s += field;
      s += "\": ";
    }
    s += message;
    return s;
  }
  std::string _file;
  std::string _field;
  std::string _message;
  int _line;
  int _column;
};
