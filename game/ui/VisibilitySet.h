#pragma once
// A registry of objects that plans switch on and off as a group: showing a list switches every
// registered object on when the list holds it and off otherwise, through
// StaticMethod::CustomSetActive (which plays show/hide animations where an object has them).
//
//   VisibilitySet set;
//   for (auto* plan : plans) set.Register(plan->sceneObjects);   // plan order, list order
//   set.Show(plan->sceneObjects);

#include <vector>

#include "engine/core/GameObject.h"

namespace hs {

class VisibilitySet {
 public:
  void Clear() { objects_.clear(); }
  // Appends the objects not yet registered, in list order.
  void Register(const std::vector<Ref<GameObject>>& list);
  // Switches every registered object, in registry order. An empty list hides everything.
  void Show(const std::vector<Ref<GameObject>>& list) const;
  const std::vector<Ref<GameObject>>& objects() const { return objects_; }
  void VisitRefs(RefVisitor& v) { v(objects_); }

 private:
  std::vector<Ref<GameObject>> objects_;
};

}  // namespace hs
