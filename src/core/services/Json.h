#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/services/Record.h"

// JSON text that does not fit a record. The message names the source (a file name) and, where it
// applies, the field ("Stats.json: field 'SpeedLevel': expected an integer, found a string").
class JsonError : public std::runtime_error {
 public:
  JsonError(const std::string& source, const std::string& field, const std::string& what)
      : std::runtime_error(source + (field.empty() ? "" : ": field '" + field + "'") + ": " + what),
        _source(source),
        _field(field) {}
  const std::string& Source() const { return _source; }
  // Dotted path of the field ("Rows[2].Reward"); empty for errors of the text itself.
  const std::string& Field() const { return _field; }

 private:
  std::string _source;
  std::string _field;
};

// Records to and from compact JSON by field name, in declared field order:
// {"SpeedLevel":2,"BounceLevel":0,"HitPointLevel":1}. Floats are written in their shortest
// exact form (0.3, not 0.30000001). Reading sets the fields found in the text and leaves the
// others at their current values; keys the record does not declare are ignored; a value of the
// wrong kind, an integer out of range or text that is not a JSON object throws JsonError (ReadRecord
// may then have set some fields already; FromJson gives nothing back).
namespace Json {
std::string WriteRecord(RecordRef record);
void ReadRecord(std::string_view text, RecordRef record, const std::string& source);

template <FieldRecord R>
std::string ToJson(const R& record) {
  return WriteRecord(RecordRef::Of(const_cast<R&>(record)));
}
// A new record (default values first) filled from the text; `source` names it in errors.
template <FieldRecord R>
R FromJson(std::string_view text, const std::string& source = "JSON text") {
  R record{};
  ReadRecord(text, RecordRef::Of(record), source);
  return record;
}
}  // namespace Json
