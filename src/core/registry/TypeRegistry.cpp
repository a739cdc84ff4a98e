/*
 * Keeps the process-wide tables behind TypeRegistry. Add only stores a type's name, key and
 * declaration function; the first Find by name or key goes through Complete, which runs that
 * function to fill the TypeInfo. Name clashes are recorded at Add and thrown at look-up. Value
 * readers and enumerations sit in tables of their own and need no completion.
 */
#include "core/registry/TypeRegistry.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace {
struct Entry {
  TypeInfo info;
  TypeRegistry::DeclareFn declare;
  bool declared = false;
  bool declaring = false;
  std::string conflict;  // set when two types claim one name
};

// `entries` owns each Entry on the heap, so the raw pointers in both maps stay valid as the vector
// grows.
struct Tables {
  std::vector<std::unique_ptr<Entry>> entries;
  std::map<std::string, Entry*, std::less<>> byName;
  std::unordered_map<TypeKey, Entry*> byType;
  std::unordered_map<TypeKey, std::shared_ptr<const void>> readers;
  std::unordered_map<TypeKey, TypeRegistry::EnumTable> enums;
};

Tables& Get() {
  // Built on first use, so registrations from other files' static initialisers find it ready
  // whatever their order.
  static Tables tables;
  return tables;
}

const TypeInfo* Complete(Entry* e) {
  if (!e) return nullptr;
  if (!e->conflict.empty()) throw std::logic_error(e->conflict);
  if (!e->declared && !e->declaring) {
    // Marked before the body runs: a type whose fields name itself (a tree record) finds itself.
    e->declaring = true;
    try {
      e->declare(e->info);
    } catch (...) {
      // Cleared so that the next look-up runs the declaration again, on the same `info`.
      e->declaring = false;
      throw;
    }
    e->declaring = false;
    e->declared = true;
  }
  // During a type's own declaration this is its still partly filled info.
  return &e->info;
}
}  // namespace

bool TypeRegistry::Add(std::string name, TypeKey type, DeclareFn declare) {
  Tables& t = Get();
  if (auto it = t.byType.find(type); it != t.byType.end()) {
    if (it->second->info.name == name) return true;  // the same type again
    // If one type comes as "A" and then "B", look-ups by type or by "A" throw, while "B" is never
    // entered and finds nothing.
    it->second->conflict = "the type " + type.Name() + " is declared under two names, \"" + it->second->info.name +
                           "\" and \"" + name + "\"";
    return false;
  }
  auto entry = std::make_unique<Entry>();
  entry->info.name = name;
  entry->info.type = type;
  entry->declare = std::move(declare);
  bool added = true;
  if (auto it = t.byName.find(name); it != t.byName.end()) {
    // Both types fail at their look-ups with the reason, not with "no reader" for the second.
    it->second->conflict = entry->conflict = "two different types are declared under the name \"" + name + "\"";
    added = false;
  } else {
    t.byName.emplace(name, entry.get());
  }
  // Entered even after a name clash, so that a look-up by type reaches the conflict message.
  t.byType.emplace(type, entry.get());
  t.entries.push_back(std::move(entry));
  return added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Tables& t = Get();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : Complete(it->second);
}

const TypeInfo* TypeRegistry::Find(const TypeKey& type) {
  Tables& t = Get();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : Complete(it->second);
}

std::vector<std::string> TypeRegistry::Names() {
  std::vector<std::string> names;
  // Complete is not called, so listing names runs no declaration and throws for no conflict.
  for (auto& [name, entry] : Get().byName) names.push_back(name);
  return names;
}

void TypeRegistry::SetValueReader(TypeKey type, std::shared_ptr<const void> reader) {
  // Replacing a reader drops the table's hold on the old one, so a pointer from FindValueReader
  // should not be kept across it.
  Get().readers[std::move(type)] = std::move(reader);
}

const void* TypeRegistry::FindValueReader(const TypeKey& type) {
  Tables& t = Get();
  auto it = t.readers.find(type);
  return it == t.readers.end() ? nullptr : it->second.get();
}

bool TypeRegistry::AddEnum(TypeKey type, EnumTable table) {
  Get().enums[std::move(type)] = std::move(table);
  return true;
}

const TypeRegistry::EnumTable* TypeRegistry::FindEnum(const TypeKey& type) {
  Tables& t = Get();
  auto it = t.enums.find(type);
  return it == t.enums.end() ? nullptr : &it->second;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // The first match wins when two fields share a name.
  for (const FieldInfo& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operation) const {
  for (const OperationInfo& o : operations)
    if (o.name == operation) return &o;
  return nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
  return name == typeName || std::find(bases.begin(), bases.end(), typeName) != bases.end();
}
