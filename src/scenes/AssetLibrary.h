#pragma once
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/TableAsset.h"
#include "core/data/DataValue.h"

class Runtime;
class SceneObject;

// The build file, assets/scenes/build.json:
//   { "scenes": ["Startup", "Level1", ...],      scene files by build index (index 0 the start-up scene)
//     "layers": { "Default": 0, "Walls": 8 } }   layer names usable in scene files
struct BuildOrder {
  std::vector<std::string> scenes;
  std::map<std::string, int, std::less<>> layers;
};

// Everything the game loads from data, under one assets directory:
//   scenes/<name>.json     scene files and scenes/build.json
//   templates/<name>.json  templates, built once into dormant objects and copied on demand
//   tables/<name>.json     table assets, loaded once into one shared instance each
// Every failure is a DataError naming the file, the object path, the component and the field;
// a failed scene or template leaves nothing of itself behind. The library keeps template objects
// of the runtime it was made with: it must not outlive that runtime.
class FileBuilder;

class AssetLibrary {
 public:
  // Templates and tables that load others while they load (a template placing a template, a
  // table naming a table) nest at most this deep.
  static constexpr size_t kMaxChainLength = 32;

  AssetLibrary(Runtime& runtime, std::string assetsDir);
  ~AssetLibrary();
  AssetLibrary(const AssetLibrary&) = delete;
  AssetLibrary& operator=(const AssetLibrary&) = delete;

  const std::string& AssetsDir() const { return _assetsDir; }
  Runtime& Host() const { return _runtime; }

  // The build file, read at the first call.
  const BuildOrder& Build();
  // Hands the runtime the build's scenes: loading index i builds scenes/<Build().scenes[i]>.json,
  // then the runtime runs the lifecycle of the new objects.
  void InstallScenes();

  // Builds a scene file's root objects (inside a build scope; they come alive when the outermost
  // scope closes). Nothing is made when the file has a fault.
  std::vector<SceneObject*> BuildScene(const std::string& sceneName);
  // Builds from a tree already parsed; `fileLabel` names the file in messages.
  std::vector<SceneObject*> BuildScene(const DataValue& scene, const std::string& fileLabel);
  // Reads and checks a scene into dormant staged objects, touching nothing alive; the stage's
  // roots are then copied to life and the stage discarded.
  std::shared_ptr<FileBuilder> StageScene(const DataValue& scene, const std::string& fileLabel);

  // A template's dormant root object, built at the first request. A group template (a file of
  // {"objects": [...]}, like a scene) is held under one unnamed-in-paths holder whose children
  // are its objects; placed among a file's root objects, those become roots of that file.
  SceneObject& Template(const std::string& name);
  // The same for a template copied as it is (named by a field, instantiated by code): a DataError
  // when it leaves a required reference unset.
  SceneObject& AsIs(const std::string& name);
  bool IsGroupTemplate(const std::string& name);
  // A live copy of a template, free or under a parent.
  SceneObject* Instantiate(const std::string& templateName, SceneObject* parent = nullptr);

  // A table asset's one shared instance, loaded at the first request.
  std::shared_ptr<TableAsset> Table(const std::string& name);
  template <class T>
  TableRef<T> Table(const std::string& name) {
    return std::dynamic_pointer_cast<T>(Table(name));
  }

  // Paths of the files behind names (for messages and tools).
  std::string ScenePath(const std::string& name) const;
  std::string TemplatePath(const std::string& name) const;
  std::string TablePath(const std::string& name) const;

 private:
  friend class FileBuilder;
  struct TemplateEntry;
  void CheckChainLength(const std::string& file) const;
  // A template file {"base": "enemies/Runner", ...}: a copy of the base named after the file,
  // with the file's components, overrides and children applied over it.
  SceneObject* BuildDerived(FileBuilder& builder, const std::string& name, const std::string& file,
                            const DataValue& tree, const DataValue& base);
  Runtime& _runtime;
  std::string _assetsDir;
  std::unique_ptr<BuildOrder> _build;
  std::map<std::string, SceneObject*, std::less<>> _templates;
  std::vector<std::string> _templatesLoading;
  std::vector<std::string> _groupTemplates;  // to report a template that contains itself
  std::map<std::string, std::exception_ptr, std::less<>> _incompleteTemplates;
  std::map<std::string, std::shared_ptr<TableAsset>, std::less<>> _tables;
  std::vector<std::string> _tablesLoading;
};
