#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/assets/TableAsset.h"
#include "core/data/DataValue.h"
#include "core/math/Vec3.h"
#include "core/registry/ReadContext.h"
#include "core/registry/TypeRegistry.h"
#include "core/scene/Component.h"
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
  DeclaredFields& Object(const std::string& field, SceneObject* object) { return Set(field, Key(object)); }
  DeclaredFields& Objects(const std::string& field, const std::vector<SceneObject*>& objects) {
    DataValue list = DataValue::List();
    for (SceneObject* o : objects) list.Push(Key(o));
    return Set(field, std::move(list));
  }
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
