#pragma once

// A component's link to the engine's record of it (a physics proxy, a crowd agent). Copying the
// component (template copies) never copies the link: the copy registers itself when enabled.
template <class T>
class EngineSlot {
 public:
  EngineSlot() = default;
  EngineSlot(const EngineSlot&) {}
  EngineSlot& operator=(const EngineSlot&) { return *this; }

  T* Get() const { return _record; }
  void Set(T* record) { _record = record; }

 private:
  T* _record = nullptr;
};
