#pragma once
#include <cstddef>
#include <memory>
#include <typeinfo>
#include <vector>

#include "core/scene/Runtime.h"

// A destroyed whole copy of a template, kept as storage for the next copy of the same template
// (ParkedCopies.cpp): its objects, stripped of ids and components, in the preorder of the copy,
// and per component slot the type that lived there and its raw storage. In the sanitizer build
// the parked objects and storage are poisoned until a new copy takes them, so a pointer kept past
// Destroy that is used is reported instead of reading a stripped object.
struct Runtime::ParkedCopy {
  ObjectId original;
  SceneObject* root = nullptr;  // while it is being parked
  std::vector<std::unique_ptr<SceneObject>> objects;
  std::vector<size_t> firstComponent;  // per object, then the end
  std::vector<const std::type_info*> types;
  std::vector<void*> storage;
  size_t nextObject = 0;
  size_t nextComponent = 0;

  ParkedCopy() = default;
  ParkedCopy(const ParkedCopy&) = delete;
  ParkedCopy& operator=(const ParkedCopy&) = delete;
  ~ParkedCopy() { Release(); }

  // The next object and component storage in the copy's preorder, usable again.
  std::unique_ptr<SceneObject> TakeObject();
  void*& TakeStorage();
  // Poisons what has been parked (the sanitizer build; nothing elsewhere).
  void Poison();
  // Empties the record, keeping its lists' storage for the next copy it notes.
  void Clear();

 private:
  void Release();
};
