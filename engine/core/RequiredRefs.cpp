/*
 * Walks the hierarchy depth first from each root, has every component report its required
 * references to a collector, and adds the empty ones to one shared string. That string alone
 * decides the outcome: still empty at the end means success.
 */
#include "engine/core/RequiredRefs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Scene.h"

namespace hs {
namespace {

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // The class's own name, without its namespaces.
  if (size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  return name;
}

std::string PathOf(const Transform& transform) {
  std::string path = transform.gameObject()->name();
  // Prepends ancestors up to the root, so "Hinge" under "Door" gives "Door/Hinge".
  for (const Transform* t = transform.parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

void CheckObject(const Transform& transform, std::string& report) {
  for (const std::unique_ptr<Component>& component : transform.gameObject()->components()) {
    // A fresh collector per component keeps missing() to that component's own fields, so each line
    // names the right type.
    RequiredRefs refs;
    component->VisitRequiredRefs(refs);
    for (const std::string& field : refs.missing())
      report += (report.empty() ? "" : "\n") + PathOf(transform) + " (" + TypeName(*component) +
                "): required reference `" + field + "` is not set";
  }
  for (int i = 0; i < transform.childCount(); ++i) CheckObject(*transform.GetChild(i), report);
}

}  // namespace

Result<void> CheckRequiredRefs(const Scene& scene) {
  std::string report;
  for (const Transform* root : scene.roots()) CheckObject(*root, report);
  if (report.empty()) return {};
  return Error{report};
}

}  // namespace hs
