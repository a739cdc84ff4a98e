#pragma once
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "core/data/DataValue.h"
#include "core/registry/ReadContext.h"

class AssetLibrary;
class Component;
class SceneObject;
struct TypeInfo;

// Builds the objects of one file (a scene or a template) as dormant template objects, in two
// passes: first every object, component and template copy, then every field, so references may
// point anywhere in the file. A failure throws DataError naming the file, the object path, the
// component and the field; Discard() then removes what was made. Also the reading context of
// table assets (which may reference templates and tables but no objects).
class FileBuilder : public ReadContext {
 public:
  // Levels of "children" one file may nest; each level is a recursion of the builder and, once
  // alive, of every walk down the hierarchy.
  static constexpr int kMaxChildDepth = 32;
  enum class Mode { Scene, Template, Table };
  FileBuilder(AssetLibrary& library, std::string fileLabel, Mode mode);
  ~FileBuilder() override;

  // Pass one: a root object record (and its hierarchy); null for a group template, whose objects
  // each become a root.
  SceneObject* AddRoot(const DataValue& object);
  // Pass two: every field of every component made so far.
  void ApplyFields();
  // After ApplyFields: the DataError for the first required reference (TypeBuilder::Required)
  // left unset anywhere in the file's objects, template copies included, or none.
  std::exception_ptr UnsetRequired() const;
  // Destroys the staged objects (after a failure, or once copied to life).
  void Discard();
  const std::vector<SceneObject*>& Roots() const { return _roots; }

  // Reads the fields of a table asset or other declared value from a record, skipping `skipKey`.
  void ApplyRecord(const TypeInfo& type, void* self, const DataValue& record, const std::string& what,
                   const char* skipKey);

  SceneObject* ResolveObject(const DataValue& reference) override;
  std::shared_ptr<TableAsset> ResolveTable(const DataValue& name) override;
  int LayerByName(std::string_view name) override;

  [[noreturn]] void Fail(const DataValue& at, const std::string& message) const;

 private:
  struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const DataValue* entry;
    std::string objectPath;
  };
  struct PendingOverrides {
    SceneObject* object;
    const DataValue* components;
    std::string objectPath;
  };

  SceneObject* Build(const DataValue& object, SceneObject* parent, const std::string& parentPath);
  SceneObject* Place(const DataValue& object, SceneObject* parent, const std::string& parentPath);
  // A group template's objects, copied and made roots of this file.
  void PlaceGroup(const DataValue& object);
  bool IsGroup(const DataValue& templateName);
  void ApplyObjectKeys(SceneObject& o, const DataValue& object, const std::string& path);
  void AddComponents(SceneObject& o, const DataValue& components, const std::string& path, bool overrideExisting);
  void AddChildren(SceneObject& o, const DataValue& object, const std::string& path);
  // One entry of "overrides": a component list, or an object record (keys, components, children).
  void ApplyOverride(SceneObject& target, const DataValue& value, const std::string& path);
  SceneObject* FindPath(const std::string& path, const DataValue& at);
  SceneObject* Holder();

  AssetLibrary& _library;
  std::string _file;
  Mode _mode;
  std::vector<SceneObject*> _roots;
  std::vector<std::string> _groupRootNames;  // roots that came from group templates
  SceneObject* _holder = nullptr;  // parent for copies of templates placed at root level
  std::vector<PendingFields> _pending;
  // Where in the file each component and each template copy was written, for UnsetRequired.
  std::map<const Component*, const DataValue*> _componentEntries;
  std::map<const SceneObject*, const DataValue*> _placements;
  bool _discarded = false;
  int _childDepth = 0;
};
