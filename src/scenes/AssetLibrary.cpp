/*
 * Turns names into scenes, templates and tables by reading JSON from the assets directory and
 * passing it to a FileBuilder. Scenes are staged as dormant objects, copied to life and discarded,
 * while templates and tables are built once and cached. A template or table may request others
 * while it loads, so the names in progress sit on two stacks that expose cycles and limit depth. A
 * result enters its cache only after its build has succeeded, so a failed file is read afresh at
 * the next request.
 */
#include "scenes/AssetLibrary.h"

#include <algorithm>

#include "core/data/AssetName.h"
#include "core/data/DataError.h"
#include "core/data/Json.h"
#include "core/registry/TypeRegistry.h"
#include "core/scene/Runtime.h"
#include "scenes/FileBuilder.h"
#include "core/data/NameHint.h"

// Names a table asset after its file; TableAsset keeps the setter private to loaders.
class TableLibrary {
 public:
  static void Name(TableAsset& asset, std::string name) { asset._assetName = std::move(name); }
};

namespace {
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A name given by data stays inside its folder of the assets directory.
void CheckName(const std::string& folder, const char* kind, const std::string& name) {
  if (std::string problem = AssetName::Problem(name); !problem.empty())
    throw DataError(folder, 0, std::string(kind) + " name " + Quoted(name) + " is refused: " + problem);
}

// Scopes a name on a loading stack, to catch files that contain themselves.
struct LoadingMark {
  std::vector<std::string>& stack;
  LoadingMark(std::vector<std::string>& s, const std::string& name) : stack(s) { stack.push_back(name); }
  // Runs when a load throws as well; a name left behind would make the next request for that file
  // look like a cycle. Marks must end in reverse order of their start, since this removes whatever
  // is last.
  ~LoadingMark() { stack.pop_back(); }
};
}  // namespace

// Trailing slashes are dropped because the path functions add their own: "assets//" becomes
// "assets". A lone "/" is kept, as the root directory would otherwise become an empty path.
AssetLibrary::AssetLibrary(Runtime& runtime, std::string assetsDir) : _runtime(runtime), _assetsDir(std::move(assetsDir)) {
  while (_assetsDir.size() > 1 && _assetsDir.back() == '/') _assetsDir.pop_back();
}

AssetLibrary::~AssetLibrary() = default;

std::string AssetLibrary::ScenePath(const std::string& name) const { return _assetsDir + "/scenes/" + name + ".json"; }
std::string AssetLibrary::TemplatePath(const std::string& name) const { return _assetsDir + "/templates/" + name + ".json"; }
std::string AssetLibrary::TablePath(const std::string& name) const { return _assetsDir + "/tables/" + name + ".json"; }

const BuildOrder& AssetLibrary::Build() {
  if (_build) return *_build;
  const std::string file = _assetsDir + "/scenes/build.json";
  DataValue tree = Json::ReadFile(file);
  auto fail = [&](const DataValue& at, const std::string& m) { throw DataError(file, at.Line(), at.Column(), m); };
  if (!tree.IsRecord()) fail(tree, "the build file must be a record {\"scenes\": [...], \"layers\": {...}}");
  // Filled aside and moved to `_build` only at the end, so a fault halfway leaves no partial build
  // order for later calls to return.
  auto build = std::make_unique<BuildOrder>();
  for (size_t i = 0; i < tree.Size(); ++i) {
    const std::string& key = tree.Key(i);
    const DataValue& v = tree[i];
    if (key == "scenes") {
      if (!v.IsList()) fail(v, "\"scenes\" must be a list of scene names, got " + v.Describe());
      for (const DataValue& s : v.Items()) {
        if (!s.IsString()) fail(s, "\"scenes\": expected a scene name, got " + s.Describe());
        if (std::string problem = AssetName::Problem(s.AsString()); !problem.empty())
          fail(s, "\"scenes\": the scene name " + Quoted(s.AsString()) + " is refused: " + problem);
        build->scenes.push_back(s.AsString());
      }
    } else if (key == "layers") {
      if (!v.IsRecord()) fail(v, "\"layers\" must be a record of layer names to numbers, got " + v.Describe());
      for (size_t j = 0; j < v.Size(); ++j) {
        if (!v[j].IsInteger() || v[j].AsInteger() < 0 || v[j].AsInteger() > 31)
          fail(v[j], "layer " + Quoted(v.Key(j)) + ": expected a layer number 0 to 31, got " + v[j].Describe());
        // Two names on one number would make their objects one layer: walls would catch enemies.
        for (const auto& [name, number] : build->layers)
          if (number == v[j].AsInteger())
            fail(v[j], "layer " + Quoted(v.Key(j)) + ": the number " + v[j].Describe() + " is layer " + Quoted(name) +
                           "'s already; every layer needs a number of its own");
        build->layers[v.Key(j)] = static_cast<int>(v[j].AsInteger());
      }
    } else {
      fail(v, "unknown key " + Quoted(key) + " (keys: scenes, layers)");
    }
  }
  // Catches both an empty list and a file without the "scenes" key; "layers" may be left out.
  if (build->scenes.empty()) fail(tree, "the build lists no scenes");
  _build = std::move(build);
  return *_build;
}

void AssetLibrary::InstallScenes() {
  // Called for its effect too: it fills `_build`, which the callback below reads whenever a scene
  // is loaded. The callback also holds `this`, so the library must be alive whenever the runtime
  // loads a scene.
  const BuildOrder& build = Build();
  _runtime.SetStagedScenes(static_cast<int>(build.scenes.size()), [this](int index) {
    const std::string file = ScenePath(_build->scenes.at(index));
    std::shared_ptr<FileBuilder> stage = StageScene(Json::ReadFile(file), file);
    // Loading has two steps: the outer call reads and checks the file and may throw, and the
    // function returned here makes the live objects. The stage is shared because std::function
    // must be copyable, and it has to last until this second step runs.
    return std::function<void()>([this, stage] {
      _runtime.InstantiateGroup(stage->Roots());
      stage->Discard();
    });
  });
}

std::vector<SceneObject*> AssetLibrary::BuildScene(const std::string& sceneName) {
  CheckName(_assetsDir + "/scenes", "scene", sceneName);
  const std::string file = ScenePath(sceneName);
  return BuildScene(Json::ReadFile(file), file);
}

std::shared_ptr<FileBuilder> AssetLibrary::StageScene(const DataValue& scene, const std::string& fileLabel) {
  auto builder = std::make_shared<FileBuilder>(*this, fileLabel, FileBuilder::Mode::Scene);
  try {
    if (!scene.IsRecord()) builder->Fail(scene, "a scene file must be a record {\"objects\": [...]}");
    const DataValue* objects = nullptr;
    for (size_t i = 0; i < scene.Size(); ++i) {
      if (scene.Key(i) == "objects") objects = &scene[i];
      else builder->Fail(scene[i], "unknown key " + Quoted(scene.Key(i)) + " in a scene file (keys: objects)");
    }
    if (!objects || !objects->IsList()) builder->Fail(objects ? *objects : scene, "a scene file needs \"objects\": a list of root objects");
    for (const DataValue& object : objects->Items()) builder->AddRoot(object);
    builder->ApplyFields();
    // Nothing can fill a reference in a scene later, so an unset required one fails the whole
    // scene here, whereas Template only remembers it.
    if (std::exception_ptr unset = builder->UnsetRequired()) std::rethrow_exception(unset);
  } catch (...) {
    builder->Discard();
    throw;
  }
  return builder;
}

std::vector<SceneObject*> AssetLibrary::BuildScene(const DataValue& scene, const std::string& fileLabel) {
  std::shared_ptr<FileBuilder> stage = StageScene(scene, fileLabel);
  // Everything checked: bring the staged objects to life together, then drop the stage.
  std::vector<SceneObject*> live = _runtime.InstantiateGroup(stage->Roots());
  stage->Discard();
  return live;
}

SceneObject& AssetLibrary::Template(const std::string& name) {
  if (auto it = _templates.find(name); it != _templates.end()) return *it->second;
  CheckName(_assetsDir + "/templates", "template", name);
  const std::string file = TemplatePath(name);
  // A template is cached only when finished, so one that is still being built is found here
  // instead. If A places B and B places A, the second request for A finds A on the stack and stops
  // the recursion.
  if (std::find(_templatesLoading.begin(), _templatesLoading.end(), name) != _templatesLoading.end())
    throw DataError(file, 0, "the template contains itself (through " + JoinNames(_templatesLoading) + ")");
  CheckChainLength(file);
  // Placed after the check above, which would otherwise find this very name and refuse every
  // template.
  LoadingMark mark(_templatesLoading, name);
  DataValue tree = Json::ReadFile(file);
  FileBuilder builder(*this, file, FileBuilder::Mode::Template);
  SceneObject* root = nullptr;
  // A template may leave a required reference to the file that places it (through overrides);
  // only one used as it is (AsIs) must be complete.
  std::exception_ptr unset;
  // A file with both "name" and "objects" is one object, not a group. A file with "objects" and
  // "base" but no "name" is taken as a group, and its "base" is then refused as an unknown key.
  const DataValue* group = tree.IsRecord() && !tree.Has("name") ? tree.Find("objects") : nullptr;
  try {
    if (group) {
      // Built like a scene, so its paths start at its own root objects, then kept under a holder.
      for (size_t i = 0; i < tree.Size(); ++i)
        if (tree.Key(i) != "objects")
          builder.Fail(tree[i], "unknown key " + Quoted(tree.Key(i)) + " in a group template (keys: objects)");
      if (!group->IsList()) builder.Fail(*group, "\"objects\" must be a list of objects, got " + group->Describe());
      for (const DataValue& object : group->Items()) builder.AddRoot(object);
      builder.ApplyFields();
      unset = builder.UnsetRequired();
      // The holder does not come from the builder, so Discard would not remove it; it is made only
      // after the steps that check the file's content.
      root = _runtime.CreateTemplateObject(name);
      for (SceneObject* r : builder.Roots()) r->SetParent(root, false);
    } else if (const DataValue* base = tree.IsRecord() ? tree.Find("base") : nullptr) {
      root = BuildDerived(builder, name, file, tree, *base);
      unset = builder.UnsetRequired();
    } else {
      root = builder.AddRoot(tree);
      // AddRoot gives no object when the record places a group template, since a group has several
      // roots and this branch needs exactly one.
      if (!root) builder.Fail(tree, "a template of one object cannot be a group template's placement; write {\"objects\": [...]}");
      builder.ApplyFields();
      unset = builder.UnsetRequired();
    }
  } catch (...) {
    builder.Discard();
    throw;
  }
  // An incomplete template is cached as well, with its error beside it: a file that places it may
  // still supply the reference, and only AsIs turns the stored error into a failure.
  _templates.emplace(name, root);
  if (unset) _incompleteTemplates.emplace(name, unset);
  if (group) _groupTemplates.push_back(name);
  return *root;
}

SceneObject& AssetLibrary::AsIs(const std::string& name) {
  SceneObject& root = Template(name);
  // Looked up after Template, which records the error while building. The same stored error is
  // thrown at each request, without reading the file again.
  if (auto it = _incompleteTemplates.find(name); it != _incompleteTemplates.end()) std::rethrow_exception(it->second);
  return root;
}

SceneObject* AssetLibrary::BuildDerived(FileBuilder& builder, const std::string& name, const std::string& file,
                                        const DataValue& tree, const DataValue& base) {
  if (!base.IsString()) builder.Fail(base, "\"base\" must name the template this one derives from, got " + base.Describe());
  const std::string& baseName = base.AsString();
  if (tree.Has("template"))
    builder.Fail(*tree.Find("template"), "a derived template takes its base from \"base\"; \"template\" cannot be given too");
  // Must come before IsGroupTemplate, which loads the base and would report the circle as a
  // template containing itself. The current name is already on the stack, so a file that names
  // itself as base is caught too.
  if (std::find(_templatesLoading.begin(), _templatesLoading.end(), baseName) != _templatesLoading.end()) {
    // Starts at the base's own entry, leaving out files that merely led there: with X, A, B
    // loading and B based on A, the message reads "A -> B -> A".
    std::vector<std::string> cycle(std::find(_templatesLoading.begin(), _templatesLoading.end(), baseName),
                                   _templatesLoading.end());
    cycle.push_back(baseName);
    std::string chain;
    for (const std::string& step : cycle) chain += (chain.empty() ? "" : " -> ") + step;
    builder.Fail(base, "\"base\": the derivation runs in a circle: " + chain);
  }
  try {
    if (IsGroupTemplate(baseName))
      builder.Fail(base, "base " + Quoted(baseName) + " is a group template; only a template of one object can be derived from");
  } catch (const DataError& e) {
    // The group refusal just above already points at this file and passes unchanged. A fault
    // inside the base's file is reported at this file's "base" value instead, with the original
    // message kept as the cause.
    if (e.File() == file) throw;
    builder.Fail(base, "base " + Quoted(baseName) + " cannot be used: " + e.what());
  }
  // Built as a placement of the base under the derived kind's own name, so every key of an object
  // record applies and components override the base's by type, field by field.
  DataValue placement = DataValue::Record();
  // The record is made up here and has no place in any file, so it borrows the tree's line and
  // column for error messages.
  placement.SetPosition(tree.Line(), tree.Column());
  placement.Set("template", base);
  // Only the part after the last slash is used: "enemies/Runner" gives "Runner". Without a slash
  // rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name.
  DataValue ownName = DataValue::String(name.substr(name.rfind('/') + 1));
  ownName.SetPosition(tree.Line(), tree.Column());
  placement.Set("name", ownName);
  for (size_t i = 0; i < tree.Size(); ++i)
    if (tree.Key(i) != "base") placement.Set(tree.Key(i), tree[i]);
  try {
    SceneObject* root = builder.AddRoot(placement);
    builder.ApplyFields();
    return root;
  } catch (const DataError& e) {
    // Errors from other files keep their text; those of this file gain the base's name, since the
    // faulty value may only make sense together with what the base holds.
    if (e.File() != file) throw;
    throw DataError(file, e.Line(), e.Column(), e.Field(), e.Message() + " (derived from base " + Quoted(baseName) + ")");
  }
}

void AssetLibrary::CheckChainLength(const std::string& file) const {
  // Both stacks count together, because templates and tables can load each other. The new file is
  // not on a stack yet, so with 20 templates and 12 tables loading, 32 files are open and the next
  // is refused.
  if (_templatesLoading.size() + _tablesLoading.size() >= kMaxChainLength)
    throw DataError(file, 0, "templates and table assets chained deeper than " + std::to_string(kMaxChainLength) +
                                 " files (through " + JoinNames(_templatesLoading) + ")");
}

bool AssetLibrary::IsGroupTemplate(const std::string& name) {
  // Loads the template first, because `_groupTemplates` learns a name only once its file has been
  // built; asking about a broken or missing template therefore throws.
  Template(name);
  return std::find(_groupTemplates.begin(), _groupTemplates.end(), name) != _groupTemplates.end();
}

SceneObject* AssetLibrary::Instantiate(const std::string& templateName, SceneObject* parent) {
  // Uses AsIs, not Template, since code that instantiates has no overrides with which to fill a
  // required reference.
  return _runtime.Instantiate(AsIs(templateName), parent);
}

std::shared_ptr<TableAsset> AssetLibrary::Table(const std::string& name) {
  if (auto it = _tables.find(name); it != _tables.end()) return it->second;
  CheckName(_assetsDir + "/tables", "table asset", name);
  const std::string file = TablePath(name);
  if (std::find(_tablesLoading.begin(), _tablesLoading.end(), name) != _tablesLoading.end())
    throw DataError(file, 0, "the table asset refers to itself (through " + JoinNames(_tablesLoading) + ")");
  CheckChainLength(file);
  LoadingMark mark(_tablesLoading, name);
  DataValue tree = Json::ReadFile(file);
  FileBuilder builder(*this, file, FileBuilder::Mode::Table);
  if (!tree.IsRecord()) builder.Fail(tree, "a table asset file must be a record {\"type\": ..., fields...}");
  const DataValue* typeName = tree.Find("type");
  if (!typeName || !typeName->IsString()) builder.Fail(tree, "a table asset needs a \"type\" naming its class");
  const TypeInfo* type = TypeRegistry::Find(std::string_view(typeName->AsString()));
  // A registered name is not enough: the type must also be a table asset and have a function that
  // creates one. The list of known names is gathered only on failure, to suggest a close match.
  if (!type || type->category != TypeCategory::TableAsset || !type->createAsset) {
    std::vector<std::string> known;
    for (const std::string& n : TypeRegistry::Names())
      if (const TypeInfo* t = TypeRegistry::Find(std::string_view(n)); t && t->category == TypeCategory::TableAsset)
        known.push_back(n);
    builder.Fail(*typeName, "unknown table asset type " + Quoted(typeName->AsString()) + NameHint(typeName->AsString(), known));
  }
  std::shared_ptr<TableAsset> asset = type->createAsset();
  TableLibrary::Name(*asset, name);
  builder.ApplyRecord(*type, type->selfOfAsset(asset.get()), tree, "table asset " + Quoted(name), "type");
  // Stored only once its fields are applied, so a table that refers back to itself meets the
  // loading stack, not a half-filled instance. If applying throws, the shared pointer frees the
  // asset.
  _tables.emplace(name, asset);
  return asset;
}
