/*
 * Turns parsed data values into C++ field values, and refuses with a FieldError whatever does not
 * fit. The templates in FieldReaders.h pick a reader by field type and call down into these
 * non-template helpers, which check the kind first, then the range, and only then convert. Records
 * go through the type registry, whose `apply` functions lead back into the readers, so nested
 * values recurse and each level adds its step to the error's path on the way out. Component
 * references and signal listeners share one path: resolve the object, then choose a component on
 * it by type name and index.
 */
#include "core/registry/FieldReaders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/data/NameHint.h"

namespace field_detail {

// Does not return, so callers use it as a guard and go straight on to read the value as the kind
// they have just checked.
void Mismatch(const char* expected, const DataValue& value) {
  throw FieldError(std::string("expected ") + expected + ", got " + value.Describe(), value);
}

double Number(const DataValue& value) {
  if (!value.IsNumber()) Mismatch("a number", value);
  return value.AsNumber();
}

float FloatNumber(const DataValue& value) {
  const double d = Number(value);
  // Checked while still a double, because converting a double beyond float's range is undefined
  // behaviour. 1e39 is refused here, as float ends near 3.4e38.
  if (std::fabs(d) > std::numeric_limits<float>::max())
    throw FieldError("the number " + value.Describe() + " is out of range for a float", value);
  return static_cast<float>(d);
}

// Both bounds are inclusive and are long double so that one function serves signed and unsigned
// field types. A fractional number is reported as the wrong kind, a whole one outside the bounds
// as out of range.
int64_t WholeNumber(const DataValue& value, long double min, long double max) {
  if (!value.IsInteger()) {
    // 3.0 is a whole number written as a float; 1.5 is not.
    if (value.IsNumber() && std::floor(value.AsNumber()) == value.AsNumber() && std::isfinite(value.AsNumber())) {
      long double d = value.AsNumber();
      if (d >= min && d <= max) return static_cast<int64_t>(d);
    }
    // Whole floats outside the bounds pass this line and get the range error below: 300.0 for a
    // field of 0 to 255 is reported as out of range, not as "expected a whole number". Infinity
    // takes the same way, since it equals its own floor.
    if (!value.IsNumber() || std::floor(value.AsNumber()) != value.AsNumber()) Mismatch("a whole number", value);
  }
  long double v = value.IsInteger() ? static_cast<long double>(value.AsInteger()) : value.AsNumber();
  // The lower bound is printed as signed because it may be negative, the upper as unsigned because
  // a 64-bit unsigned maximum does not fit a long long.
  if (v < min || v > max)
    throw FieldError("the number " + value.Describe() + " is out of range (" + std::to_string(static_cast<long long>(min)) +
                         " to " + std::to_string(static_cast<unsigned long long>(max)) + ")", value);
  return static_cast<int64_t>(v);
}

namespace {
std::string Shortest(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}
}  // namespace

// Both ends are included. Values that are neither numbers nor lists pass unchecked.
void CheckRange(const DataValue& value, double min, double max) {
  const std::string range = Shortest(min) + " to " + Shortest(max);
  if (value.IsNumber()) {
    const double v = value.AsNumber();
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // refused too.
    if (!(v >= min && v <= max))
      throw FieldError("the number " + value.Describe() + " is outside this field's range (" + range + ")", value);
  } else if (value.IsList()) {
    const double n = static_cast<double>(value.Size());
    if (n < min || n > max)
      throw FieldError("a list of " + std::to_string(value.Size()) + " items; this field takes " + range + " items", value);
  }
}

// Names must match exactly, case included. A number is accepted only if some declared name has it,
// so an undeclared number ends in the same error as an unknown name, listing the choices.
long long EnumValue(const TypeKey& type, const DataValue& value) {
  const TypeRegistry::EnumTable* table = TypeRegistry::FindEnum(type);
  if (!table) throw FieldError("this field's enumeration has no declared names", value);
  if (value.IsString()) {
    for (auto& [name, v] : table->values)
      if (name == value.AsString()) return v;
  } else if (value.IsInteger()) {
    for (auto& [name, v] : table->values)
      if (v == value.AsInteger()) return v;
  }
  std::string names;
  for (auto& [name, v] : table->values) names += (names.empty() ? "\"" : ", \"") + name + "\"";
  throw FieldError("expected one of " + names + " (" + table->typeName + "), got " + value.Describe(),
                   value);
}

// The type must already be declared, since its registry entry is used without a check; the generic
// FieldReader looks it up before calling. Fields are applied in the order of the data, straight
// into `out`, so those ahead of a failing one keep their new values.
void ReadRecord(const TypeKey& type, void* out, const DataValue& value, ReadContext& context) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!value.IsRecord()) Mismatch(("a " + info->name + " record").c_str(), value);
  for (size_t i = 0; i < value.Size(); ++i) {
    const std::string& key = value.Key(i);
    const FieldInfo* field = info->FindField(key);
    if (!field) {
      std::string known;
      for (const FieldInfo& f : info->fields) known += (known.empty() ? "" : ", ") + f.name;
      std::vector<std::string> names;
      for (const FieldInfo& f : info->fields) names.push_back(f.name);
      throw FieldError("unknown field \"" + key + "\" in a " + info->name + NameHint(key, names) + " (its fields: " +
                           known + ")",
                       value[i]);
    }
    try {
      field->apply(out, value[i], context);
    } catch (const FieldError& e) {
      // Puts this key in front of the path gathered so far: an error at "[1]" inside the field
      // Rows leaves here as ".Rows[1]".
      throw e.Within("." + key);
    }
  }
}

void NoReader(const TypeKey& type, const DataValue& value) {
  throw FieldError("fields of this kind (" + type.Name() + ") cannot be read from data: no reader is registered", value);
}

namespace {
const TypeInfo* RegisteredTypeOf(const Component* c) { return TypeRegistry::Find(std::string_view(c->TypeName())); }

// The component's own name is compared first, so a type without a registry entry still matches by
// that name; matching a declared base needs the entry.
bool HasKind(const Component* c, std::string_view typeName) {
  if (typeName == c->TypeName()) return true;
  const TypeInfo* info = RegisteredTypeOf(c);
  return info && info->IsA(typeName);
}

std::string ComponentNames(const SceneObject& o) {
  std::string s;
  for (auto& c : o.Components()) s += (s.empty() ? "" : ", ") + std::string(c->TypeName());
  return s.empty() ? "none" : s;
}
}  // namespace

// A component must pass two tests: `fits` for the C++ type the field can hold, and the wanted type
// name. A record may narrow the name with "component"; a plain path looks for `expectedType` and
// takes the first match.
Component* PickComponent(const DataValue& reference, ReadContext& context, bool (*fits)(const Component*),
                         const char* expectedType) {
  SceneObject* object = context.ResolveObject(reference);
  std::string wanted = expectedType;
  int64_t index = 0;
  if (reference.IsRecord()) {
    if (const DataValue* named = reference.Find("component")) {
      if (!named->IsString()) Mismatch("a component type name", *named);
      wanted = named->AsString();
    }
    if (const DataValue* n = reference.Find("index")) index = WholeNumber(*n, 0, 1e6);
  }
  // The index counts from 0 and only over components that pass both tests, so index 1 is the
  // second match, whatever other components lie between.
  int64_t seen = 0;
  for (auto& c : object->Components()) {
    if (!fits(c.get()) || !HasKind(c.get(), wanted)) continue;
    if (seen++ == index) return c.get();
  }
  // A named type that exists but is not what the field holds is a different mistake.
  for (auto& c : object->Components())
    if (HasKind(c.get(), wanted) && !fits(c.get()))
      throw FieldError("object \"" + object->Path() + "\" has a " + wanted + ", but this field holds a " + expectedType, reference);
  throw FieldError("object \"" + object->Path() + "\" has no " + wanted + (index ? " number " + std::to_string(index) : "") +
                       " component (it has: " + ComponentNames(*object) + ")", reference);
}

Listener ResolveListener(const DataValue& listener, ReadContext& context) {
  if (!listener.IsRecord()) Mismatch("a listener {\"target\", \"component\", \"operation\"}", listener);
  for (size_t i = 0; i < listener.Size(); ++i) {
    const std::string& k = listener.Key(i);
    if (k != "target" && k != "component" && k != "operation" && k != "index")
      throw FieldError("unknown key \"" + k + "\" in a listener (keys: target, component, operation)",
                       listener[i]);
  }
  const DataValue* target = listener.Find("target");
  const DataValue* component = listener.Find("component");
  const DataValue* operation = listener.Find("operation");
  if (!target || !component || !operation)
    throw FieldError("a listener needs \"target\", \"component\" and \"operation\"", listener);
  if (!component->IsString()) Mismatch("a component type name", *component);
  if (!operation->IsString()) Mismatch("an operation name", *operation);

  // The target's record form may itself carry the component; the listener's keys win.
  DataValue reference = DataValue::Record();
  if (target->IsString()) {
    reference.Set("path", *target);
  } else if (target->IsRecord()) {
    reference = *target;
  } else {
    Mismatch("an object reference", *target);
  }
  // Errors about the reference are reported at its own position, and the record built for a string
  // target has none until it is given the target's.
  reference.SetPosition(target->Line(), target->Column());
  reference.Set("component", *component);
  if (const DataValue* index = listener.Find("index")) reference.Set("index", *index);
  // A listener can point at any component type, so `fits` accepts all of them and the type name
  // alone decides.
  Component* c = PickComponent(reference, context, [](const Component*) { return true; }, component->AsString().c_str());

  const TypeInfo* info = RegisteredTypeOf(c);
  const OperationInfo* op = info ? info->FindOperation(operation->AsString()) : nullptr;
  if (!op) {
    std::string known;
    if (info)
      for (const OperationInfo& o : info->operations) known += (known.empty() ? "" : ", ") + o.name;
    throw FieldError(std::string(c->TypeName()) + " has no bindable operation \"" + operation->AsString() +
                         "\" (it has: " + (known.empty() ? "none" : known) + ")", *operation);
  }
  return {c, op};
}

// The error has no line or column, as only the operation is known here; the signal reader still
// adds the listener's place in the list.
void ListenerArgumentMismatch(const OperationInfo& operation, const char* passes) {
  throw FieldError("operation \"" + operation.name + "\" does not fit this signal: it takes " +
                       (operation.invoke ? "no argument" : "an argument") + ", the signal passes " + passes,
                   "");
}

}  // namespace field_detail

void FieldReader<std::string>::Read(std::string& out, const DataValue& v, ReadContext&) {
  if (!v.IsString()) field_detail::Mismatch("a string", v);
  out = v.AsString();
}

namespace {
// Returns false when the shape is wrong, so the caller can try another form, but a number too
// large for a float throws at once. `out` needs room for `max` floats and may be partly filled on
// false.
bool ReadFloats(const DataValue& v, float* out, size_t min, size_t max) {
  if (!v.IsList() || v.Size() < min || v.Size() > max) return false;
  for (size_t i = 0; i < v.Size(); ++i) {
    if (!v[i].IsNumber()) return false;
    out[i] = field_detail::FloatNumber(v[i]);
  }
  return true;
}
}  // namespace

void FieldReader<Vec3>::Read(Vec3& out, const DataValue& v, ReadContext&) {
  float f[3];
  if (ReadFloats(v, f, 3, 3)) {
    out = {f[0], f[1], f[2]};
    return;
  }
  if (v.IsRecord()) {
    // Works on a copy of the current value: axes left out keep theirs, and a bad key or value
    // leaves the field untouched. {"y": 2} read over (1, 5, 3) gives (1, 2, 3).
    Vec3 r = out;
    bool ok = true;
    for (size_t i = 0; i < v.Size() && ok; ++i) {
      const std::string& k = v.Key(i);
      float* slot = k == "x" ? &r.x : k == "y" ? &r.y : k == "z" ? &r.z : nullptr;
      ok = slot && v[i].IsNumber();
      if (ok) *slot = field_detail::FloatNumber(v[i]);
    }
    if (ok) {
      out = r;
      return;
    }
  }
  field_detail::Mismatch("three numbers [x, y, z]", v);
}

void FieldReader<Quat>::Read(Quat& out, const DataValue& v, ReadContext&) {
  float f[3];
  if (!ReadFloats(v, f, 3, 3)) field_detail::Mismatch("Euler angles in degrees [x, y, z]", v);
  out = Quat::Euler(Vec3{f[0], f[1], f[2]});
}

void FieldReader<Colour>::Read(Colour& out, const DataValue& v, ReadContext&) {
  // The fourth 1 is the alpha a three-number list ends up with, because ReadFloats writes only as
  // many slots as the list has items.
  float f[4] = {1, 1, 1, 1};
  if (ReadFloats(v, f, 3, 4)) {
    out = {f[0], f[1], f[2], f[3]};
    return;
  }
  if (v.IsString()) {
    const std::string& s = v.AsString();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // `at` is the index of a pair's first hex digit, counted with the '#' at 0. "#ff8000" gives
      // 255, 128 and 0, so about (1, 0.502, 0) with alpha 1. The digits were checked above, so
      // strtol parses both characters of each pair.
      auto byte = [&](size_t at) { return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
      out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      return;
    }
  }
  field_detail::Mismatch("a colour [r, g, b] or [r, g, b, a] in 0..1, or \"#rrggbb\"", v);
}
