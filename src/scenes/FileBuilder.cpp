/*
 * Turns the parsed records of one file into staged scene objects and reports failures by file
 * position and object path. In the first pass AddRoot leads to Build for plain objects, Place for
 * template copies or PlaceGroup for groups; components go through AddComponents, which creates or
 * matches them and queues their records in _pending. ApplyFields then works through that queue
 * with ApplyRecord, whose field readers may call back into ResolveObject, ResolveTable and
 * LayerByName. UnsetRequired comes last, since it inspects the values the second pass wrote. The
 * builder keeps pointers into the records, so the parsed data must outlive these calls.
 */
#include "scenes/FileBuilder.h"

#include <algorithm>

#include "core/data/DataError.h"
#include "core/registry/FieldReaders.h"
#include "core/registry/TypeRegistry.h"
#include "core/scene/Runtime.h"
#include "scenes/AssetLibrary.h"
#include "core/data/NameHint.h"

namespace {
// The keys Build accepts, and the candidates for its spelling hints. A new object key has to be
// added here or Build rejects the record; if overrides may carry it too, it also belongs in
// kOverrideKeys in ApplyOverride.
constexpr const char* kObjectKeys[] = {"name", "position", "rotation", "scale", "active", "tag", "layer",
                                       "components", "children", "template", "overrides"};

std::string InQuotes(const std::string& s) { return "\"" + s + "\""; }

std::vector<std::string> FieldNames(const TypeInfo& type) {
  std::vector<std::string> names;
  for (const FieldInfo& f : type.fields) names.push_back(f.name);
  return names;
}

std::vector<std::string> ChildNames(const SceneObject& o) {
  std::vector<std::string> names;
  for (SceneObject* c : o.Children()) names.push_back(c->Name());
  return names;
}
}  // namespace

FileBuilder::FileBuilder(AssetLibrary& library, std::string fileLabel, Mode mode)
    : _library(library), _file(std::move(fileLabel)), _mode(mode) {}

// Only the staging holder goes here, with whatever is still under it. Roots are detached from the
// holder, so the owner has to call Discard() to remove them.
FileBuilder::~FileBuilder() {
  if (_holder) _library.Host().Destroy(_holder);
}

void FileBuilder::Fail(const DataValue& at, const std::string& message) const {
  throw DataError(_file, at.Line(), at.Column(), message);
}

SceneObject* FileBuilder::Holder() {
  if (!_holder) _holder = _library.Host().CreateTemplateObject("staging");
  return _holder;
}

// Only a string template name that IsGroup confirms takes the group path; a missing or non-string
// one goes on to Build, which makes the object or reports the bad value. The root is stored before
// the name check, so if that check fails Discard() still finds it.
SceneObject* FileBuilder::AddRoot(const DataValue& object) {
  if (const DataValue* name = object.IsRecord() ? object.Find("template") : nullptr;
      name && name->IsString() && IsGroup(*name)) {
    PlaceGroup(object);
    return nullptr;
  }
  SceneObject* root = Build(object, nullptr, "");
  _roots.push_back(root);
  // Paths name roots: a later root taking a group object's name would make that path ambiguous.
  if (std::find(_groupRootNames.begin(), _groupRootNames.end(), root->Name()) != _groupRootNames.end())
    Fail(object, "this file already has a root object " + InQuotes(root->Name()) + ", from a group template placed before it");
  return root;
}

bool FileBuilder::IsGroup(const DataValue& templateName) {
  try {
    return _library.IsGroupTemplate(templateName.AsString());
  } catch (const DataError& e) {
    Fail(templateName, "template " + InQuotes(templateName.AsString()) + " cannot be used: " + e.what());
  }
}

// Expects the caller to have checked that "template" is a string. Members are overridden while
// still under the copy, because paths are resolved from there, and only then become roots. An
// override path starts at a member's name, so "Lamp/Bulb" here is also the object's later path in
// this file.
void FileBuilder::PlaceGroup(const DataValue& object) {
  const std::string& name = object.Find("template")->AsString();
  for (size_t i = 0; i < object.Size(); ++i)
    if (object.Key(i) != "template" && object.Key(i) != "overrides")
      Fail(object[i], "group template " + InQuotes(name) + ": unknown key " + InQuotes(object.Key(i)) +
                          " (a group's objects become roots of this file; keys: template, overrides)");
  Runtime& rt = _library.Host();
  SceneObject* copy = rt.Instantiate(_library.Template(name), Holder());
  // Each member is entered on its own, because the common parent is destroyed below and
  // UnsetRequired could not find the placement by climbing to it.
  for (SceneObject* member : copy->Children()) _placements[member] = &object;
  try {
    if (const DataValue* overrides = object.Find("overrides")) {
      if (!overrides->IsRecord())
        Fail(*overrides, "group template " + InQuotes(name) + ": \"overrides\" must map object paths to component lists");
      for (size_t i = 0; i < overrides->Size(); ++i) {
        const std::string& inner = overrides->Key(i);
        SceneObject* target = copy->Find(inner);
        if (!target)
          Fail((*overrides)[i], "group template " + InQuotes(name) + " has no object " + InQuotes(inner) + " to override" +
                                    NameHint(inner.substr(0, inner.find('/')), ChildNames(*copy)));
        ApplyOverride(*target, (*overrides)[i], inner);
      }
    }
  } catch (...) {
    rt.Destroy(copy);
    throw;
  }
  // A separate list, because SetParent takes members out of the copy while the loop runs. The name
  // check sees members already moved, so it also catches two equal names within the group. If it
  // throws halfway, the moved members are in _roots for Discard() and the rest stay under the
  // holder for the destructor.
  const std::vector<SceneObject*> members = copy->Children();
  for (SceneObject* member : members) {
    for (SceneObject* r : _roots)
      if (r->Name() == member->Name())
        Fail(object, "group template " + InQuotes(name) + ": this file already has a root object " + InQuotes(r->Name()));
    member->SetParent(nullptr, false);
    _roots.push_back(member);
    _groupRootNames.push_back(member->Name());
  }
  rt.Destroy(copy);
}

// Checks the keys before creating anything, so a misspelled key needs no cleanup. parentPath is
// empty for a root; otherwise names are joined with a slash, so "Bulb" under "Room/Lamp" becomes
// "Room/Lamp/Bulb".
SceneObject* FileBuilder::Build(const DataValue& object, SceneObject* parent, const std::string& parentPath) {
  if (!object.IsRecord()) Fail(object, "expected an object record {\"name\": ...}, got " + object.Describe());
  for (size_t i = 0; i < object.Size(); ++i) {
    const std::string& key = object.Key(i);
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys)) {
      const DataValue* name = object.Find("name");
      std::string who = name && name->IsString() ? "object " + InQuotes(parentPath + (parentPath.empty() ? "" : "/") + name->AsString()) + ": " : "";
      Fail(object[i], who + "unknown key " + InQuotes(key) +
                          NameHint(key, {std::begin(kObjectKeys), std::end(kObjectKeys)}));
    }
  }
  // Must come before the "name" check: a placement may leave out its name and keep the copy's.
  if (object.Has("template")) return Place(object, parent, parentPath);

  const DataValue* name = object.Find("name");
  if (!name) Fail(object, (parentPath.empty() ? std::string("a root object") : "a child of " + InQuotes(parentPath)) + " has no \"name\"");
  if (!name->IsString()) Fail(*name, "an object's \"name\" must be a string, got " + name->Describe());
  std::string path = parentPath.empty() ? name->AsString() : parentPath + "/" + name->AsString();
  SceneObject* o = _library.Host().CreateTemplateObject(name->AsString(), parent);
  // A failed child is not destroyed here, since it already hangs under its parent; the exception
  // travels up to the level without a parent, which destroys the whole hierarchy once.
  try {
    ApplyObjectKeys(*o, object, path);
    if (const DataValue* components = object.Find("components")) AddComponents(*o, *components, path, false);
    AddChildren(*o, object, path);
  } catch (...) {
    if (!parent) _library.Host().Destroy(o);
    throw;
  }
  return o;
}

// Changes the copy in a fixed order: name first, because the path in later messages uses it, then
// object keys, components, overrides and last the added children. Overrides therefore cannot reach
// objects from this record's own "children" list.
SceneObject* FileBuilder::Place(const DataValue& object, SceneObject* parent, const std::string& parentPath) {
  const DataValue& name = *object.Find("template");
  if (!name.IsString()) Fail(name, "\"template\" must be a template name, got " + name.Describe());
  std::string path = parentPath.empty() ? "" : parentPath + "/";
  const DataValue* ownName = object.Find("name");
  if (ownName && !ownName->IsString()) Fail(*ownName, "an object's \"name\" must be a string, got " + ownName->Describe());
  SceneObject* original = nullptr;
  if (IsGroup(name))
    Fail(name, "object " + InQuotes(path + (ownName ? ownName->AsString() : name.AsString())) + ": " + InQuotes(name.AsString()) +
                   " is a group template; it can only be placed among a file's root objects");
  try {
    original = &_library.Template(name.AsString());
  } catch (const DataError& e) {
    Fail(name, "object " + InQuotes(path + (ownName ? ownName->AsString() : name.AsString())) + ": template " +
                   InQuotes(name.AsString()) + " cannot be used: " + e.what());
  }
  Runtime& rt = _library.Host();
  SceneObject* copy = rt.Instantiate(*original, parent ? parent : Holder());
  if (!parent) copy->SetParent(nullptr, false);
  // Lets UnsetRequired point at this record for a required field left empty in a part of the copy
  // that the file never mentions.
  _placements[copy] = &object;
  try {
    if (ownName) copy->SetName(ownName->AsString());
    path += copy->Name();
    ApplyObjectKeys(*copy, object, path);
    if (const DataValue* components = object.Find("components")) AddComponents(*copy, *components, path, true);
    if (const DataValue* overrides = object.Find("overrides")) {
      if (!overrides->IsRecord())
        Fail(*overrides, "object " + InQuotes(path) + ": \"overrides\" must map inner object paths to component lists or object records");
      for (size_t i = 0; i < overrides->Size(); ++i) {
        const std::string& inner = overrides->Key(i);
        SceneObject* target = copy->Find(inner);
        if (!target)
          Fail((*overrides)[i], "object " + InQuotes(path) + ": template " + InQuotes(name.AsString()) + " has no object " +
                                    InQuotes(inner) + " to override");
        ApplyOverride(*target, (*overrides)[i], path + "/" + inner);
      }
    }
    AddChildren(*copy, object, path);
  } catch (...) {
    if (!parent) rt.Destroy(copy);
    throw;
  }
  return copy;
}

// Anything but a record goes to AddComponents, which also reports values that are not lists.
// Inside a record, "name", "template" and "overrides" are refused. The key check is needed here
// because ApplyObjectKeys looks up the keys it knows and passes over others.
void FileBuilder::ApplyOverride(SceneObject& target, const DataValue& value, const std::string& path) {
  if (!value.IsRecord()) {
    AddComponents(target, value, path, true);
    return;
  }
  // An object record over an inner object: its keys as in a placement, its children added.
  static constexpr const char* kOverrideKeys[] = {"position", "rotation", "scale", "active", "tag", "layer",
                                                  "components", "children"};
  for (size_t i = 0; i < value.Size(); ++i)
    if (std::find(std::begin(kOverrideKeys), std::end(kOverrideKeys), value.Key(i)) == std::end(kOverrideKeys))
      Fail(value[i], "object " + InQuotes(path) + ": unknown key " + InQuotes(value.Key(i)) + " in an override" +
                         NameHint(value.Key(i), {std::begin(kOverrideKeys), std::end(kOverrideKeys)}) +
                         " (keys: " + JoinNames({std::begin(kOverrideKeys), std::end(kOverrideKeys)}) + ")");
  ApplyObjectKeys(target, value, path);
  if (const DataValue* components = value.Find("components")) AddComponents(target, *components, path, true);
  AddChildren(target, value, path);
}

// Touches only what the record writes: for a missing key no setter is called, so a template copy
// keeps the value it has. That holds for "active" too, whose default of true is never applied by
// itself.
void FileBuilder::ApplyObjectKeys(SceneObject& o, const DataValue& object, const std::string& path) {
  auto read = [&](const char* key, auto& out) -> bool {
    const DataValue* v = object.Find(key);
    if (!v) return false;
    try {
      FieldReader<std::decay_t<decltype(out)>>::Read(out, *v, *this);
    } catch (const FieldError& e) {
      throw DataError(_file, e.Line() ? e.Line() : v->Line(), e.Line() ? e.Column() : v->Column(),
                      "object " + InQuotes(path) + ", field " + InQuotes(key) + ": " + e.what());
    }
    return true;
  };
  Vec3 v;
  if (read("position", v)) o.SetLocalPosition(v);
  Quat q;
  if (read("rotation", q)) o.SetLocalRotation(q);
  if (read("scale", v)) o.SetLocalScale(v);
  std::string tag;
  if (read("tag", tag)) o.SetTag(tag);
  // A string is looked up among the build file's layer names; any other value has to read as an
  // int, where 31 still passes and 32 fails.
  if (const DataValue* layer = object.Find("layer")) {
    if (layer->IsString()) {
      try {
        o.SetLayer(LayerByName(layer->AsString()));
      } catch (const FieldError& e) {
        Fail(*layer, "object " + InQuotes(path) + ", field \"layer\": " + e.what());
      }
    } else {
      int n = 0;
      read("layer", n);
      if (n < 0 || n > 31) Fail(*layer, "object " + InQuotes(path) + ", field \"layer\": layers are numbered 0 to 31, got " + layer->Describe());
      o.SetLayer(n);
    }
  }
  bool active = true;
  if (read("active", active)) o.SetActive(active);
}

// With overrideExisting, the n-th entry of a type name goes to the n-th matching component, or
// adds one if there is none. Take two "BoxCollider" entries on an object whose only component is a
// BoxCollider: the first has index 0 and changes it, the second has index 1, finds no match and
// adds another. Without the flag every entry adds a component. Field values are only queued, as
// they may refer to objects not made yet.
void FileBuilder::AddComponents(SceneObject& o, const DataValue& components, const std::string& path,
                                bool overrideExisting) {
  if (!components.IsList())
    Fail(components, "object " + InQuotes(path) + ": \"components\" must be a list of {\"type\": ...} records, got " +
                         components.Describe());
  std::vector<std::pair<std::string, int>> seen;  // per type: how many entries so far, to match the n-th
  for (const DataValue& entry : components.Items()) {
    if (!entry.IsRecord()) Fail(entry, "object " + InQuotes(path) + ": a component must be a record with a \"type\", got " + entry.Describe());
    const DataValue* typeName = entry.Find("type");
    if (!typeName || !typeName->IsString())
      Fail(entry, "object " + InQuotes(path) + ": a component needs a \"type\" naming its class");
    const std::string& name = typeName->AsString();
    const TypeInfo* type = TypeRegistry::Find(std::string_view(name));
    if (!type || type->category != TypeCategory::Component) {
      std::vector<std::string> known;
      for (const std::string& n : TypeRegistry::Names())
        if (const TypeInfo* t = TypeRegistry::Find(std::string_view(n)); t && t->category == TypeCategory::Component)
          known.push_back(n);
      Fail(*typeName, "object " + InQuotes(path) + ", component " + InQuotes(name) + ": unknown component type" +
                          NameHint(name, known));
    }
    Component* component = nullptr;
    if (overrideExisting) {
      // Counts are kept per name as written in the file; index is the number of earlier entries
      // with that name, read before the count goes up.
      auto it = std::find_if(seen.begin(), seen.end(), [&](auto& s) { return s.first == name; });
      int index = it == seen.end() ? 0 : it->second;
      if (it == seen.end()) seen.emplace_back(name, 1); else ++it->second;
      int n = 0;
      for (auto& c : o.Components())
        if (type->IsA(c->TypeName()) || name == c->TypeName()) {
          if (n++ == index) {
            component = c.get();
            break;
          }
        }
    }
    if (!component) {
      if (!type->createComponent)
        Fail(*typeName, "object " + InQuotes(path) + ", component " + InQuotes(name) + ": this type cannot be made from data (no default constructor, or abstract)");
      component = o.AddComponent(type->createComponent());
    }
    if (const DataValue* enabled = entry.Find("enabled")) {
      if (!enabled->IsBool())
        Fail(*enabled, "object " + InQuotes(path) + ", component " + InQuotes(name) + ", field \"enabled\": expected true or false, got " + enabled->Describe());
      component->SetEnabled(enabled->AsBool());
    }
    // Fields are those of the component's own type (an override may name a base type).
    const TypeInfo* own = TypeRegistry::Find(std::string_view(component->TypeName()));
    // One component may be queued more than once, from a placement's list and from its overrides.
    // The records are applied in this order, so a later one wins field by field, and
    // _componentEntries keeps just the last.
    _pending.push_back({component, own ? own : type, &entry, path});
    _componentEntries[component] = &entry;
  }
}

// _childDepth counts the open "children" lists, not objects. A root's list enters with 0 and
// raises it to 1; the 32nd nested list enters with 31 and passes, the 33rd sees 32 and fails.
void FileBuilder::AddChildren(SceneObject& o, const DataValue& object, const std::string& path) {
  const DataValue* children = object.Find("children");
  if (!children) return;
  if (!children->IsList()) Fail(*children, "object " + InQuotes(path) + ": \"children\" must be a list of objects, got " + children->Describe());
  if (_childDepth >= kMaxChildDepth)
    Fail(*children, "object " + InQuotes(path) + ": children nested deeper than " + std::to_string(kMaxChildDepth) +
                        " levels");
  ++_childDepth;
  // Lowers the count on an exception from Build as well as on a normal return, so the next
  // sibling's list starts from the right depth.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{_childDepth};
  for (const DataValue& child : children->Items()) Build(child, &o, path);
}

// Call it once all roots are added, or FindPath would miss the later ones. selfOfComponent turns
// the Component pointer into the untyped pointer that the type's field functions take. The queue
// is cleared only when every record has succeeded.
void FileBuilder::ApplyFields() {
  for (const PendingFields& p : _pending) {
    std::string where = "object " + InQuotes(p.objectPath) + ", component " + InQuotes(p.type->name);
    ApplyRecord(*p.type, p.type->selfOfComponent(p.component), *p.entry, where, "type");
  }
  _pending.clear();
}

// Applies the keys in the order the record writes them, not in declaration order. self must belong
// to the given type, since the field functions receive it untyped.
void FileBuilder::ApplyRecord(const TypeInfo& type, void* self, const DataValue& record, const std::string& what,
                              const char* skipKey) {
  for (size_t i = 0; i < record.Size(); ++i) {
    const std::string& key = record.Key(i);
    // In a table "enabled" is an ordinary field name; for components AddComponents has already
    // handled it.
    if (key == skipKey || (_mode != Mode::Table && key == "enabled")) continue;
    const FieldInfo* field = type.FindField(key);
    if (!field)
      Fail(record[i], what + ": unknown field " + InQuotes(key) + NameHint(key, FieldNames(type)) + " (" + type.name +
                          " fields: " + JoinNames(FieldNames(type)) + ")");
    try {
      // A FieldError gets the file, object and field added here, with e.Where() extending the
      // field name. A DataError already has its file and position, so it passes unchanged, and its
      // handler has to stand before the general one.
      field->apply(self, record[i], *this);
    } catch (const FieldError& e) {
      throw DataError(_file, e.Line() ? e.Line() : record[i].Line(), e.Line() ? e.Column() : record[i].Column(),
                      what + ", field " + InQuotes(key + e.Where()) + ": " + e.what());
    } catch (const DataError&) {
      throw;
    } catch (const std::exception& e) {
      throw DataError(_file, record[i].Line(), record[i].Column(), what + ", field " + InQuotes(key) + ": " + e.what());
    }
  }
}

// Searches the roots in order, each object before its children, and returns the first error
// instead of throwing it, which leaves the caller to decide when to raise it. Component types
// without a registry entry are passed over.
std::exception_ptr FileBuilder::UnsetRequired() const {
  struct Walk {
    const FileBuilder& file;
    // Finds the record to report: the component's own entry if the file wrote one, else the
    // nearest placement at or above its object. For an untouched component on Bulb inside a copy
    // of "Lamp", the climb goes from Bulb to the copy and yields that placement. Null becomes
    // position 0, 0.
    const DataValue* Where(const Component* c) const {
      if (auto it = file._componentEntries.find(c); it != file._componentEntries.end()) return it->second;
      for (const SceneObject* o = c->Object(); o; o = o->Parent())
        if (auto it = file._placements.find(o); it != file._placements.end()) return it->second;
      return nullptr;
    }
    std::exception_ptr Visit(const SceneObject& o, const std::string& path) const {
      for (const auto& c : o.Components()) {
        const TypeInfo* type = TypeRegistry::Find(std::string_view(c->TypeName()));
        if (!type || !type->selfOfComponent) continue;
        const void* self = type->selfOfComponent(c.get());
        for (const FieldInfo& f : type->fields)
          if (f.unset && f.unset(self)) {
            const DataValue* at = Where(c.get());
            return std::make_exception_ptr(DataError(
                file._file, at ? at->Line() : 0, at ? at->Column() : 0,
                "object " + InQuotes(path) + ", component " + InQuotes(type->name) + ", field " + InQuotes(f.name) +
                    ": not set, and the component cannot work without it"));
          }
      }
      for (const SceneObject* child : o.Children())
        if (auto e = Visit(*child, path + "/" + child->Name())) return e;
      return nullptr;
    }
  } walk{*this};
  for (const SceneObject* root : _roots)
    if (auto e = walk.Visit(*root, root->Name())) return e;
  return nullptr;
}

// Works once; a second call does nothing. _holder is left to the destructor.
void FileBuilder::Discard() {
  if (_discarded) return;
  _discarded = true;
  for (SceneObject* root : _roots) _library.Host().Destroy(root);
  _roots.clear();
}

// The first step must be a root, and the first root with that name wins. For "Room/Lamp/Bulb",
// first is "Room" and rest is "Lamp/Bulb"; each turn moves one step from rest to walked, so a
// failure at "Bulb" can say that "Room/Lamp" has no such child.
SceneObject* FileBuilder::FindPath(const std::string& path, const DataValue& at) {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  SceneObject* root = nullptr;
  for (SceneObject* r : _roots)
    if (r->Name() == first) {
      root = r;
      break;
    }
  if (!root) {
    std::vector<std::string> names;
    for (SceneObject* r : _roots) names.push_back(r->Name());
    throw FieldError("no object " + InQuotes(path) + " in this file: no root object " + InQuotes(first) +
                         NameHint(first, names) + " (roots: " + JoinNames(names) + ")", at);
  }
  if (slash == std::string::npos) return root;
  // Walk down to name the deepest part that exists.
  SceneObject* at_ = root;
  std::string rest = path.substr(slash + 1), walked = first;
  while (!rest.empty()) {
    size_t s = rest.find('/');
    std::string step = rest.substr(0, s);
    SceneObject* next = at_->Find(step);
    if (!next)
      throw FieldError("no object " + InQuotes(path) + ": " + InQuotes(walked) + " has no child " + InQuotes(step) +
                           NameHint(step, ChildNames(*at_)) + " (children: " + JoinNames(ChildNames(*at_)) + ")", at);
    at_ = next;
    walked += "/" + step;
    rest = s == std::string::npos ? "" : rest.substr(s + 1);
  }
  return at_;
}

// A record with only a "path" comes back here as a plain string and so meets the same table check.
// Beside a "template", the path starts below that template's root, and an empty or missing one
// means the root itself: {"template": "Lamp", "path": "Bulb"} finds Bulb, whereas a path in this
// file names the root first, as in "Lamp/Bulb".
SceneObject* FileBuilder::ResolveObject(const DataValue& reference) {
  if (reference.IsString()) {
    if (_mode == Mode::Table)
      throw FieldError("a table asset cannot reference scene objects; use {\"template\": ...}", reference);
    return FindPath(reference.AsString(), reference);
  }
  if (!reference.IsRecord()) field_detail::Mismatch("an object path or {\"template\": ...}", reference);
  const DataValue* path = nullptr;
  const DataValue* templ = nullptr;
  for (size_t i = 0; i < reference.Size(); ++i) {
    const std::string& k = reference.Key(i);
    if (k == "path") path = &reference[i];
    else if (k == "template") templ = &reference[i];
    else if (k != "component" && k != "index")
      throw FieldError("unknown key " + InQuotes(k) + " in a reference (keys: path, template, component, index)",
                       reference[i]);
  }
  if (path && !path->IsString()) field_detail::Mismatch("an object path", *path);
  if (!templ) {
    if (!path) throw FieldError("a reference needs a \"path\" or a \"template\"", reference);
    return ResolveObject(*path);
  }
  if (!templ->IsString()) field_detail::Mismatch("a template name", *templ);
  SceneObject* root = nullptr;
  try {
    root = &_library.AsIs(templ->AsString());
  } catch (const DataError& e) {
    throw FieldError("template " + InQuotes(templ->AsString()) + " cannot be used: " + e.what(), *templ);
  }
  if (!path || path->AsString().empty()) return root;
  SceneObject* inner = root->Find(path->AsString());
  if (!inner)
    throw FieldError("template " + InQuotes(templ->AsString()) + " has no object " + InQuotes(path->AsString()),
                     *path);
  return inner;
}

// Turns a library error into a FieldError at the name, so that ApplyRecord can add the field it
// came from.
std::shared_ptr<TableAsset> FileBuilder::ResolveTable(const DataValue& name) {
  if (!name.IsString()) field_detail::Mismatch("a table asset name", name);
  try {
    return _library.Table(name.AsString());
  } catch (const DataError& e) {
    throw FieldError("table asset " + InQuotes(name.AsString()) + " cannot be used: " + e.what(), name);
  }
}

// The errors carry no position, because only the text of the name is known here; the handlers in
// ApplyRecord and ApplyObjectKeys supply that of the value.
int FileBuilder::LayerByName(std::string_view name) {
  const BuildOrder* build = nullptr;
  try {
    build = &_library.Build();
  } catch (const DataError& e) {
    throw FieldError(std::string("layer names come from the build file, which cannot be used: ") + e.what());
  }
  auto it = build->layers.find(name);
  if (it == build->layers.end()) {
    std::vector<std::string> names;
    for (auto& [n, v] : build->layers) names.push_back(n);
    throw FieldError("unknown layer " + InQuotes(std::string(name)) + NameHint(name, names) + " (layers: " + JoinNames(names) + ")");
  }
  return it->second;
}
