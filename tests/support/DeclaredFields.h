#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/assets/TableAsset.h"
#include "core/data/DataValue.h"
#include "core/math/Colour.h"
#include "core/math/Vec3.h"
#include "core/registry/ReadContext.h"
#include "core/registry/TypeRegistry.h"
#include "core/scene/Component.h"
#include "core/scene/Ref.h"
#include "core/scene/SceneObject.h"

// Sets a component's fields through its registry declaration, by the names a scene file uses, so
// a test builds its scene in code with the same field names and readers as a scene file:
//
//   DeclaredFields(*shell).Set("_wallLayer", 256).Object("_trailPos", trailPoint);
//
// References are given as objects (a component reference takes the first fitting component of
// the object, as a scene file's plain path does); table assets as shared instances.
class DeclaredFields : private ReadContext {
 public:
  explicit DeclaredFields(Component& component) : _component(component) {
    _type = TypeRegistry::Find(TypeKey(typeid(component)));
    if (!_type) throw std::logic_error(std::string(component.TypeName()) + " is not declared");
  }

  DeclaredFields& Set(const std::string& field, DataValue value) {
    const FieldInfo* info = _type->FindField(field);
    if (!info) throw std::logic_error(_type->name + " declares no field " + field);
    info->apply(_type->selfOfComponent(&_component), value, *this);
    return *this;
  }
  DeclaredFields& Set(const std::string& field, int v) { return Set(field, DataValue::Integer(v)); }
  DeclaredFields& Set(const std::string& field, double v) { return Set(field, DataValue::Float(v)); }
  DeclaredFields& Set(const std::string& field, bool v) { return Set(field, DataValue::Bool(v)); }
  DeclaredFields& Set(const std::string& field, const char* v) { return Set(field, DataValue::String(v)); }
  DeclaredFields& Set(const std::string& field, Vec3 v) {
    DataValue list = DataValue::List();
    for (float f : {v.x, v.y, v.z}) list.Push(DataValue::Float(f));
    return Set(field, std::move(list));
  }
  DeclaredFields& Set(const std::string& field, Colour c) {
    DataValue list = DataValue::List();
    for (float f : {c.r, c.g, c.b, c.a}) list.Push(DataValue::Float(f));
    return Set(field, std::move(list));
  }
  DeclaredFields& Object(const std::string& field, SceneObject* object) { return Set(field, Key(object)); }
  // The same for what a test holds: an object, a component (its object, whose first fitting
  // component the reference takes) or a table asset.
  DeclaredFields& Set(const std::string& field, SceneObject* object) { return Object(field, object); }
  template <class C>
    requires std::is_base_of_v<Component, C>
  DeclaredFields& Set(const std::string& field, C* component) {
    if (component && component->Object()->template GetComponent<C>() != component)
      throw std::logic_error(field + ": another " + component->TypeName() + " comes first on its object");
    return Object(field, component ? component->Object() : nullptr);
  }
  template <class C>
  DeclaredFields& Set(const std::string& field, const Ref<C>& reference) {
    return Set(field, reference.Get());
  }
  // Any other pointer would turn into a bool: give pictures and sounds by name instead.
  template <class P>
    requires(!std::is_base_of_v<Component, P>)
  DeclaredFields& Set(const std::string& field, P* pointer) = delete;
  template <class A>
    requires std::is_base_of_v<TableAsset, A>
  DeclaredFields& Set(const std::string& field, std::shared_ptr<A> asset) {
    return Table(field, std::move(asset));
  }
  DeclaredFields& Objects(const std::string& field, const std::vector<SceneObject*>& objects) {
    DataValue list = DataValue::List();
    for (SceneObject* o : objects) list.Push(Key(o));
    return Set(field, std::move(list));
  }
  // A record field's references: {"name": object, ...}.
  DeclaredFields& Objects(const std::string& field, const std::vector<std::pair<const char*, SceneObject*>>& named) {
    DataValue record = DataValue::Record();
    for (auto& [name, o] : named) record.Set(name, Key(o));
    return Set(field, std::move(record));
  }
  // A signal field's listeners: each an operation on a component, as a scene file names them.
  DeclaredFields& Listeners(const std::string& field, const std::vector<std::pair<Component*, const char*>>& listeners) {
    DataValue list = DataValue::List();
    for (auto& [target, operation] : listeners) {
      DataValue l = DataValue::Record();
      l.Set("target", Key(target->Object()));
      l.Set("component", DataValue::String(target->TypeName()));
      l.Set("operation", DataValue::String(operation));
      list.Push(std::move(l));
    }
    return Set(field, std::move(list));
  }
  // A reference to `object` as a scene file writes one, for lists and records built by hand.
  DataValue Reference(SceneObject* object) { return Key(object); }

  DeclaredFields& Table(const std::string& field, std::shared_ptr<TableAsset> asset) {
    _tables.push_back(std::move(asset));
    return Set(field, DataValue::String("table:" + std::to_string(_tables.size() - 1)));
  }

 private:
  DataValue Key(SceneObject* object) {
    if (!object) return DataValue();
    _objects.push_back(object);
    return DataValue::String("object:" + std::to_string(_objects.size() - 1));
  }
  static size_t Index(const DataValue& v, const char* prefix) {
    const DataValue* s = v.IsRecord() ? v.Find("path") : &v;
    return std::stoul(s->AsString().substr(std::string(prefix).size()));
  }
  SceneObject* ResolveObject(const DataValue& reference) override { return _objects.at(Index(reference, "object:")); }
  std::shared_ptr<TableAsset> ResolveTable(const DataValue& name) override { return _tables.at(Index(name, "table:")); }
  int LayerByName(std::string_view) override { throw std::logic_error("no layer names in code-built scenes"); }

  Component& _component;
  const TypeInfo* _type;
  std::vector<SceneObject*> _objects;
  std::vector<std::shared_ptr<TableAsset>> _tables;
};
