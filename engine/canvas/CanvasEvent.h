#pragma once
// A list of callbacks a UI element invokes (a button's click, a trigger's pointer down).
//
//   button->onClick.AddListener(itemBtn, &ItemBtn::OnClickedBtn);  // follows copies of the object
//   button->onClick.AddListener([] { Log::Debug("clicked"); });     // plain function
//
// A member listener names its target by weak reference, listed in VisitRefs: a copy of a button
// template calls the copy's own component, and a destroyed target is skipped.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace hs {

class CanvasEvent {
 public:
  template <class T>
  void AddListener(T* target, void (T::*method)()) {
    listeners_.push_back(
        {Ref<Component>(target), true, [method](Component* c) { (static_cast<T*>(c)->*method)(); }});
  }
  void AddListener(std::function<void()> fn) {
    listeners_.push_back({{}, false, [fn = std::move(fn)](Component*) { fn(); }});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }

  void Invoke() const;
  void VisitRefs(RefVisitor& v) { v(listeners_); }

 private:
  struct Listener {
    Ref<Component> target;
    bool hasTarget;
    std::function<void(Component*)> call;  // null for plain functions
    void VisitRefs(RefVisitor& v) { v(target); }
  };
  std::vector<Listener> listeners_;
};

}  // namespace hs
