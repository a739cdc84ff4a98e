#pragma once
#include <memory>
#include <string_view>

class DataValue;
class SceneObject;
class TableAsset;

// What a field reader needs from the loader that is reading a file: references by path, templates,
// table assets and layer names. Implemented by the scene loader; every resolve either succeeds or
// throws FieldError naming what is missing.
//
// An object reference is written as
//   "Level/Launcher/Gun"                       a path of names from one of the file's root objects
//   {"path": "Level/Launcher"}                 the same
//   {"template": "enemies/Small"}              the root of a template file (assets/templates/...)
//   {"template": "enemies/Small", "path": "Body"}   an object inside that template
// and a component reference adds "component" (a type name) and "index" (the n-th such component)
// to the record form; ResolveObject ignores those two keys.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual SceneObject* ResolveObject(const DataValue& reference) = 0;
  // A table asset by name ("skins/Skins"), loaded once and shared.
  virtual std::shared_ptr<TableAsset> ResolveTable(const DataValue& name) = 0;
  // A layer number from the build file's layer table.
  virtual int LayerByName(std::string_view name) = 0;
};
