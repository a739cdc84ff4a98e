#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/Signal.h"
#include "core/assets/TableAsset.h"
#include "core/data/DataValue.h"
#include "core/math/Colour.h"
#include "core/math/Quat.h"
#include "core/math/Vec3.h"
#include "core/registry/FieldError.h"
#include "core/registry/ReadContext.h"
#include "core/registry/TypeRegistry.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/SceneObject.h"

// How a data value becomes a field value. FieldReader<V>::Read(out, value, context) reads `value`
// into `out` in place (records keep the fields the value leaves out; signals gain listeners) and
// throws FieldError when the value does not fit.
//
//   bool                true / false
//   integers            whole numbers within the type's range
//   float, double       numbers
//   std::string         strings
//   Vec3                [x, y, z] or {"x": .., "y": .., "z": ..}
//   Quat                Euler angles in degrees, [x, y, z]
//   Colour              [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   enumerations        a declared name (CAROM_DECLARE_ENUM) or its number
//   Ref<SceneObject>    an object reference (see ReadContext), null for none
//   Ref<Component type> a component reference: the first component of that type on the object
//   TableRef<T>         a table asset name
//   std::vector<V>      a list of V, replacing the field's list
//   Signal<...>         a list of listeners {"target": <object>, "component": "Type",
//                       "operation": "Name"}; the operation takes no argument or the signal's one
//   declared records    a record of their fields
//   anything else       a reader added with TypeRegistry::AddValueReader<V>
template <class V, class Enable = void>
struct FieldReader;

namespace field_detail {
[[noreturn]] void Mismatch(const char* expected, const DataValue& value);
double Number(const DataValue& value);
// A number that a float can hold; one past its range is refused rather than converted.
float FloatNumber(const DataValue& value);
int64_t WholeNumber(const DataValue& value, long double min, long double max);
// A declared range (TypeBuilder::Range): a number within min..max, a list of min..max items.
void CheckRange(const DataValue& value, double min, double max);
long long EnumValue(const TypeKey& type, const DataValue& value);
// Applies a record value to a declared record in place.
void ReadRecord(const TypeKey& type, void* out, const DataValue& value, ReadContext& context);
[[noreturn]] void NoReader(const TypeKey& type, const DataValue& value);
// The component a component reference names; `fits` checks the field's C++ type.
Component* PickComponent(const DataValue& reference, ReadContext& context, bool (*fits)(const Component*),
                         const char* expectedType);
// A listener record resolved: the target component and the operation on it.
struct Listener {
  Component* target;
  const OperationInfo* operation;
};
Listener ResolveListener(const DataValue& listener, ReadContext& context);
[[noreturn]] void ListenerArgumentMismatch(const OperationInfo& operation, const char* passes);
template <class T>
const char* TypeLabel() {
  if constexpr (requires { T::StaticTypeName(); }) {
    return T::StaticTypeName();
  } else {
    return typeid(T).name();
  }
}
}  // namespace field_detail

template <>
struct FieldReader<bool> {
  static void Read(bool& out, const DataValue& v, ReadContext&) {
    if (!v.IsBool()) field_detail::Mismatch("true or false", v);
    out = v.AsBool();
  }
};

template <class V>
struct FieldReader<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Read(V& out, const DataValue& v, ReadContext&) {
    out = static_cast<V>(field_detail::WholeNumber(v, static_cast<long double>(std::numeric_limits<V>::min()),
                                                   static_cast<long double>(std::numeric_limits<V>::max())));
  }
};

template <class V>
struct FieldReader<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Read(V& out, const DataValue& v, ReadContext&) {
    if constexpr (std::is_same_v<V, float>)
      out = field_detail::FloatNumber(v);
    else
      out = static_cast<V>(field_detail::Number(v));
  }
};

template <>
struct FieldReader<std::string> {
  static void Read(std::string& out, const DataValue& v, ReadContext&);
};
template <>
struct FieldReader<Vec3> {
  static void Read(Vec3& out, const DataValue& v, ReadContext&);
};
template <>
struct FieldReader<Quat> {
  static void Read(Quat& out, const DataValue& v, ReadContext&);
};
template <>
struct FieldReader<Colour> {
  static void Read(Colour& out, const DataValue& v, ReadContext&);
};

template <class E>
struct FieldReader<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& out, const DataValue& v, ReadContext&) {
    out = static_cast<E>(field_detail::EnumValue(TypeKey::Of<E>(), v));
  }
};

template <class T>
struct FieldReader<Ref<T>> {
  static void Read(Ref<T>& out, const DataValue& v, ReadContext& context) {
    if (v.IsNull()) {
      out = nullptr;
    } else if constexpr (std::is_base_of_v<SceneObject, T>) {
      out = context.ResolveObject(v);
    } else {
      static_assert(std::is_base_of_v<Component, T>, "Ref fields hold scene objects or components");
      Component* c = field_detail::PickComponent(
          v, context, [](const Component* candidate) { return dynamic_cast<const T*>(candidate) != nullptr; },
          field_detail::TypeLabel<T>());
      out = static_cast<T*>(c);
    }
  }
};

template <class T>
struct FieldReader<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<TableAsset, T>>> {
  static void Read(std::shared_ptr<T>& out, const DataValue& v, ReadContext& context) {
    if (v.IsNull()) {
      out.reset();
      return;
    }
    std::shared_ptr<TableAsset> asset = context.ResolveTable(v);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
      throw FieldError("table asset \"" + asset->AssetName() + "\" is a " + asset->TypeName() + ", expected a " +
                           field_detail::TypeLabel<T>(), v);
    out = std::move(typed);
  }
};

template <class V, class A>
struct FieldReader<std::vector<V, A>> {
  static void Read(std::vector<V, A>& out, const DataValue& v, ReadContext& context) {
    if (!v.IsList()) field_detail::Mismatch("a list", v);
    std::vector<V, A> items;
    items.reserve(v.Size());
    for (size_t i = 0; i < v.Size(); ++i) {
      items.emplace_back();
      try {
        FieldReader<V>::Read(items.back(), v[i], context);
      } catch (const FieldError& e) {
        throw e.Within("[" + std::to_string(i) + "]");
      }
    }
    out = std::move(items);
  }
};

template <class... A>
struct FieldReader<Signal<A...>> {
  static void Read(Signal<A...>& out, const DataValue& v, ReadContext& context) {
    if (!v.IsList()) field_detail::Mismatch("a list of listeners", v);
    for (size_t i = 0; i < v.Size(); ++i) {
      try {
        Bind(out, v[i], context);
      } catch (const FieldError& e) {
        throw e.Within("[" + std::to_string(i) + "]");
      }
    }
  }

 private:
  static void Bind(Signal<A...>& out, const DataValue& item, ReadContext& context) {
    field_detail::Listener l = field_detail::ResolveListener(item, context);
    // The target is held by a Ref, so a template copy's listeners point at the copy's objects,
    // and a listener whose object is gone is skipped.
    Ref<Component> target(l.target);
    const OperationInfo* op = l.operation;
    if constexpr (sizeof...(A) == 0) {
      if (!op->invoke) field_detail::ListenerArgumentMismatch(*op, "no argument");
      out.SubscribeCallback({}, nullptr, [target, op]() {
        if (Component* c = target.Get()) op->invoke(*c);
      }, true);
    } else {
      using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
      if (op->invoke) {
        out.SubscribeCallback({}, nullptr, [target, op](A...) {
          if (Component* c = target.Get()) op->invoke(*c);
        }, true);
      } else if (op->argType == TypeKey::Of<Arg>()) {
        // The same key means the same type, so the stored function is one of this type.
        auto fn = *static_cast<const std::function<void(Component&, Arg)>*>(op->invokeWithArg.get());
        out.SubscribeCallback({}, nullptr, [target, fn](A... args) {
          if (Component* c = target.Get()) fn(*c, args...);
        }, true);
      } else {
        field_detail::ListenerArgumentMismatch(*op, "another argument type");
      }
    }
  }
};

// Declared records and types with an added reader.
template <class V, class Enable>
struct FieldReader {
  static void Read(V& out, const DataValue& v, ReadContext& context) {
    if (const auto* reader = TypeRegistry::FindValueReader<V>()) {
      out = (*reader)(v, context);
    } else if (const TypeInfo* info = TypeRegistry::Find(TypeKey::Of<V>());
               info && info->category == TypeCategory::Record) {
      field_detail::ReadRecord(TypeKey::Of<V>(), &out, v, context);
    } else {
      field_detail::NoReader(TypeKey::Of<V>(), v);
    }
  }
};
