#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/registry/FieldReaders.h"
#include "core/registry/FieldWriters.h"
#include "core/registry/TypeRegistry.h"

// Declaring what data files may set on a type, once, in the type's own .cpp:
//
//   CAROM_DECLARE(Shell, d) {
//     d.Field("_speed", &Shell::_speed)            // private fields too (CAROM_COMPONENT makes
//      .Field("OnShellReturn", &Shell::OnShellReturn)   // the declaration a friend)
//      .Operation("Launch", &Shell::Launch);       // bindable to signals and buttons
//   }
//
// Components (CAROM_COMPONENT), table assets (CAROM_TABLE_ASSET) and plain records are declared
// the same way. Fields a file does not set keep the type's default member initialisers; fields
// declared with Field can be written back too (FieldWriter), which is how records become files.
// A class that cannot be edited is declared from outside through public members, setters and
// accessors:
//
//   CAROM_DECLARE(BoxCollider, d) { d.Setter("Size", &BoxCollider::SetSize); }
//
// A field with a sensible range declares it right after the field, and a value outside is a load
// error naming the field and the range:
//
//   d.Field("CellSize", &NavMeshSurface::CellSize).Range(0.05, 10)   // a number in 0.05..10
//    .Field("Rows", &LevelTable::Rows).Range(1, 1000);               // a list of 1 to 1000 rows
//
// A reference the type cannot work without is declared Required instead of Field: a scene or
// template that leaves it unset stops at load, naming the file, object, component and field.
//
//   d.Required("_navMeshAgent", &Enemy::_navMeshAgent)
//
// The declaration body runs at the type's first look-up, not at start-up.
template <class T>
class TypeBuilder;

template <class T>
struct Declarer {
  static void Declare(TypeBuilder<T>& builder);
};

namespace declare_detail {
// What TypeBuilder::Range can bound: numbers by value, lists by length.
enum class RangeKind { None, Number, List };
template <class V>
struct RangeKindOf {
  static constexpr RangeKind value =
      std::is_arithmetic_v<V> && !std::is_same_v<V, bool> ? RangeKind::Number : RangeKind::None;
};
template <class V, class A>
struct RangeKindOf<std::vector<V, A>> {
  static constexpr RangeKind value = RangeKind::List;
};
}  // namespace declare_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  // A field read into a member in place.
  template <class V, class C>
  TypeBuilder& Field(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to the type");
    Add(std::move(name), [member](void* self, const DataValue& v, ReadContext& c) {
      FieldReader<V>::Read(static_cast<T*>(self)->*member, v, c);
    }, [member](const void* self) { return FieldWriter<V>::Write(static_cast<const T*>(self)->*member); });
    _lastKind = declare_detail::RangeKindOf<V>::value;
    return *this;
  }

  // A reference field (Ref<...>) the file must set: see the note at the top.
  template <class V, class C>
  TypeBuilder& Required(std::string name, V C::*member) {
    static_assert(std::is_base_of_v<RefBase, V>, "only references can be required");
    Field(name, member);
    Own(name).unset = [member](const void* self) { return !(static_cast<const T*>(self)->*member).IsSet(); };
    return *this;
  }

  // A count read into an int member, refused outside 0..max: counts from data size what gets
  // made (copies, particles), so a wrong one must not exhaust memory.
  template <class C>
  TypeBuilder& Count(std::string name, int C::*member, int max) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>, "the member must belong to the type");
    Add(std::move(name), [member, max](void* self, const DataValue& v, ReadContext&) {
      static_cast<T*>(self)->*member = static_cast<int>(field_detail::WholeNumber(v, 0, max));
    });
    _lastKind = declare_detail::RangeKind::Number;
    return *this;
  }

  // Bounds the field declared just before: a number must lie within min..max, a list hold min to
  // max items. Values of other kinds go to the field's reader, which refuses them itself.
  TypeBuilder& Range(double min, double max) {
    if (_lastKind == declare_detail::RangeKind::None || !(min <= max))
      throw std::logic_error(_info.name + ": Range needs a number or list field before it, and min <= max");
    FieldInfo& f = _info.fields[_last];
    f.apply = [apply = std::move(f.apply), min, max](void* self, const DataValue& v, ReadContext& c) {
      field_detail::CheckRange(v, min, max);
      apply(self, v, c);
    };
    f.range = FieldRange{min, max};
    return *this;
  }

  // A field set through a setter operation: the value is read into a default V and handed over.
  template <class P, class C>
  TypeBuilder& Setter(std::string name, void (C::*setter)(P)) {
    using V = std::decay_t<P>;
    Add(std::move(name), [setter](void* self, const DataValue& v, ReadContext& c) {
      V value{};
      FieldReader<V>::Read(value, v, c);
      (static_cast<T*>(self)->*setter)(std::move(value));
    });
    _lastKind = declare_detail::RangeKindOf<V>::value;
    return *this;
  }
  // The same with any callable f(T&, V).
  template <class V, class F>
  TypeBuilder& Setter(std::string name, F setter) {
    Add(std::move(name), [setter](void* self, const DataValue& v, ReadContext& c) {
      V value{};
      FieldReader<V>::Read(value, v, c);
      setter(*static_cast<T*>(self), std::move(value));
    });
    _lastKind = declare_detail::RangeKindOf<V>::value;
    return *this;
  }
  // A field reached through an accessor f(T&) returning V&, read in place (signals behind a getter).
  template <class V, class F>
  TypeBuilder& Access(std::string name, F access) {
    Add(std::move(name), [access](void* self, const DataValue& v, ReadContext& c) {
      FieldReader<V>::Read(access(*static_cast<T*>(self)), v, c);
    });
    _lastKind = declare_detail::RangeKindOf<V>::value;
    return *this;
  }

  // An operation a scene may bind: no argument, or one the binding signal passes.
  template <class C>
  TypeBuilder& Operation(std::string name, void (C::*op)()) {
    OperationInfo info;
    info.name = std::move(name);
    info.invoke = [op](Component& c) { (static_cast<T&>(c).*op)(); };
    AddOperation(std::move(info));
    return *this;
  }
  template <class P, class C>
  TypeBuilder& Operation(std::string name, void (C::*op)(P)) {
    using A = std::decay_t<P>;
    OperationInfo info;
    info.name = std::move(name);
    info.argType = typeid(A);
    info.invokeWithArg = std::make_shared<const std::function<void(Component&, A)>>(
        [op](Component& c, A a) { (static_cast<T&>(c).*op)(a); });
    AddOperation(std::move(info));
    return *this;
  }

  // Takes in the fields and operations declared for a base class B (itself declared).
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B> needs B to be a base class");
    const TypeInfo* base = TypeRegistry::Find(TypeKey::Of<B>());
    if (!base) throw std::logic_error(std::string(_info.name) + ": its base is not declared");
    for (const FieldInfo& f : base->fields) {
      std::function<DataValue(const void*)> write;
      if (f.write)
        write = [baseWrite = f.write](const void* self) {
          return baseWrite(static_cast<const B*>(static_cast<const T*>(self)));
        };
      Add(f.name, [apply = f.apply](void* self, const DataValue& v, ReadContext& c) {
        apply(static_cast<B*>(static_cast<T*>(self)), v, c);
      }, std::move(write));
      _info.fields[_last].range = f.range;
      if (f.unset)
        Own(f.name).unset = [baseUnset = f.unset](const void* self) {
          return baseUnset(static_cast<const B*>(static_cast<const T*>(self)));
        };
      _lastKind = declare_detail::RangeKind::None;  // a base's range is declared with the base
    }
    for (const OperationInfo& op : base->operations) AddOperation(op);
    _info.bases.push_back(base->name);
    _info.bases.insert(_info.bases.end(), base->bases.begin(), base->bases.end());
    return *this;
  }

  // Declares a plain record type R used by this type's fields (a nested struct, say), with the
  // same access as this declaration: declare(TypeBuilder<R>&).
  template <class R, class F>
  TypeBuilder& Record(std::string name, F declare) {
    TypeRegistry::Add(std::move(name), typeid(R), [declare](TypeInfo& info) {
      TypeBuilder<R>::Prepare(info);
      TypeBuilder<R> builder(info);
      declare(builder);
    });
    return *this;
  }

  // Fills in the category and the makers; called before the declaration body.
  static void Prepare(TypeInfo& info) {
    if constexpr (std::is_base_of_v<Component, T>) {
      info.category = TypeCategory::Component;
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
      info.selfOfComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    } else if constexpr (std::is_base_of_v<TableAsset, T>) {
      info.category = TypeCategory::TableAsset;
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info.createAsset = [] { return std::shared_ptr<TableAsset>(std::make_shared<T>()); };
      info.selfOfAsset = [](TableAsset* a) -> void* { return static_cast<T*>(a); };
    } else {
      info.category = TypeCategory::Record;
    }
  }

 private:
  FieldInfo& Own(const std::string& name) {
    for (FieldInfo& f : _info.fields)
      if (f.name == name) return f;
    throw std::logic_error(_info.name + ": no field " + name);
  }
  void Add(std::string name, std::function<void(void*, const DataValue&, ReadContext&)> apply,
           std::function<DataValue(const void*)> write = {}) {
    _lastKind = declare_detail::RangeKind::None;
    for (size_t i = 0; i < _info.fields.size(); ++i)
      if (FieldInfo& f = _info.fields[i]; f.name == name) {
        f.apply = std::move(apply);  // a derived declaration replaces its base's
        f.write = std::move(write);
        f.unset = nullptr;
        f.range.reset();
        _last = i;
        return;
      }
    _info.fields.push_back({std::move(name), std::move(apply), std::move(write), {}, std::nullopt});
    _last = _info.fields.size() - 1;
  }
  void AddOperation(OperationInfo op) {
    for (OperationInfo& o : _info.operations)
      if (o.name == op.name) {
        o = std::move(op);
        return;
      }
    _info.operations.push_back(std::move(op));
  }
  TypeInfo& _info;
  size_t _last = 0;  // the field declared last, which Range bounds
  declare_detail::RangeKind _lastKind = declare_detail::RangeKind::None;
};

namespace declare_detail {
template <class T>
bool Register(const char* name) {
  return TypeRegistry::Add(name, typeid(T), [](TypeInfo& info) {
    TypeBuilder<T>::Prepare(info);
    TypeBuilder<T> builder(info);
    Declarer<T>::Declare(builder);
  });
}
template <class T>
const char* NameOf(const char* spelled) {
  if constexpr (requires { T::StaticTypeName(); }) {
    return T::StaticTypeName();
  } else {
    return spelled;
  }
}
}  // namespace declare_detail

#define CAROM_DECLARE_CAT2(a, b) a##b
#define CAROM_DECLARE_CAT(a, b) CAROM_DECLARE_CAT2(a, b)

// Declares the fields and operations of Type; the body follows, with `builder` a TypeBuilder<Type>&.
#define CAROM_DECLARE(Type, builder)                                                           \
  template <>                                                                                  \
  void Declarer<Type>::Declare(TypeBuilder<Type>& builder);                                    \
  namespace {                                                                                  \
  [[maybe_unused]] const bool CAROM_DECLARE_CAT(caromDeclared_, __COUNTER__) =                 \
      declare_detail::Register<Type>(declare_detail::NameOf<Type>(#Type));                     \
  }                                                                                            \
  template <>                                                                                  \
  void Declarer<Type>::Declare(TypeBuilder<Type>& builder)

// Declares the names of an enumeration's values:
//   CAROM_DECLARE_ENUM(EnemySize, {"Small", EnemySize::Small}, {"Mid", EnemySize::Mid});
#define CAROM_DECLARE_ENUM(Enum, ...)                                                                 \
  namespace {                                                                                         \
  [[maybe_unused]] const bool CAROM_DECLARE_CAT(caromEnum_, __COUNTER__) = [] {                       \
    std::vector<std::pair<std::string, Enum>> named{__VA_ARGS__};                                     \
    TypeRegistry::EnumTable table{#Enum, {}};                                                         \
    for (auto& [n, v] : named) table.values.emplace_back(n, static_cast<long long>(v));               \
    return TypeRegistry::AddEnum(typeid(Enum), std::move(table));                                     \
  }();                                                                                                \
  }
