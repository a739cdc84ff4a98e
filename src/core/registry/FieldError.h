#pragma once
#include <stdexcept>
#include <string>

#include "core/data/DataValue.h"

// A value that does not fit its field. `Where` is the part of the field it concerns, built up as
// the error leaves nested values ("[2].StartCount"); the loader adds file, object and field.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& message, std::string where = {}, int line = 0, int column = 0)
      : std::runtime_error(message), _where(std::move(where)), _line(line), _column(column) {}
  // At the offending value's place in its file.
  FieldError(const std::string& message, const DataValue& at) : FieldError(message, {}, at.Line(), at.Column()) {}

  const std::string& Where() const { return _where; }
  // Line and column of the innermost offending value (0 when unknown).
  int Line() const { return _line; }
  int Column() const { return _column; }
  // The same error one nesting level further out.
  FieldError Within(const std::string& step) const { return FieldError(what(), step + _where, _line, _column); }

 private:
  std::string _where;
  int _line;
  int _column;
};
