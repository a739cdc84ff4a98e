#pragma once
#include "core/registry/Declare.h"
#include "core/scene/Component.h"

// A listener a test wires to a signal field by the field's scene name, as a scene file wires one:
//
//   auto* clicks = object->AddComponent<ActionCounter>();
//   DeclaredFields(*button).Listeners("_actions", {{clicks, "Count"}});
class ActionCounter : public Component {
  CAROM_COMPONENT(ActionCounter)
 public:
  void Count() { ++_count; }
  int Counted() const { return _count; }

 private:
  int _count = 0;
};

template <>
inline void Declarer<ActionCounter>::Declare(TypeBuilder<ActionCounter>& d) {
  d.Operation("Count", &ActionCounter::Count);
}
// Registered once per test program, however many of its files include this.
inline const bool actionCounterDeclared = declare_detail::Register<ActionCounter>("ActionCounter");
