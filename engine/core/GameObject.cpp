/*
 * Builds an object around its Transform, attaches components and spreads active state down the
 * tree. SetActive and reparenting both recompute the state from the parent, and a change runs the
 * object's component hooks before it reaches the children. Those hooks can alter the tree in
 * mid-walk, so state is checked again after each. Destruction is handed to the scene, either
 * queued or at once.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace hs {

GameObject::GameObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  // Attached by hand because AddComponentInternal refuses a Transform; this also puts it in slot
  // 0.
  transform->gameObject_ = this;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
  name_ = std::move(name);
  ++scene_->hierarchyVersion_;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer ", layer, " is outside 0..31 on '", name_, "'");
    return;
  }
  if (layer != layer_) ++layerChanges_;
  layer_ = layer;
}

Component* GameObject::AddComponentInternal(std::unique_ptr<Component> component) {
  HS_ASSERT(component->gameObject_ == nullptr, "component already attached");
  HS_ASSERT(!dynamic_cast<Transform*>(component.get()), "an object has exactly one Transform");
  Component* added = component.get();
  // Must precede registration and the hooks, because transform(), scene() and name() all go
  // through gameObject_.
  added->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->RegisterBehaviour(added);
  if (added->receivesContacts()) ContactReceiversChanged(added);
  // On an inactive object Awake waits until UpdateActiveInHierarchy turns the object on.
  if (activeInHierarchy_) added->NotifyActivated();
  return added;
}

bool GameObject::HasContactReceivers() const {
  for (const auto& c : components_)
    if (c->receivesContacts()) return true;
  return false;
}

void GameObject::ContactReceiversChanged(const Component* changed) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() != changed) components_[i]->OnContactReceiversChanged();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  const Transform* parent = transform_->parent();
  // A root counts as having an active parent. Under an inactive parent, SetActive(true) changes
  // activeSelf_ only and no hook fires.
  UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
  const Transform* parent = transform_->parent();
  UpdateActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // destroying_ forces the result to false, so a hook cannot reactivate an object that is being
  // destroyed.
  const bool now = parentActive && activeSelf_ && !destroying_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  ++scene_->activationVersion_;
  // Hooks may add or destroy things; index loops and id checks keep this safe.
  const ObjectId self = id();
  // The size is read again on each pass, so components added by a hook are visited too. One
  // already activated on being added is unaffected, as NotifyActivated checks its own flags.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (now)
      c->NotifyActivated();
    else
      c->NotifyDeactivated();
    // The id was copied beforehand because the object may be gone; Find comes first so that no
    // member is read in that case. If the state flipped, a nested call has taken over.
    if (!ObjectRegistry::Find(self) || activeInHierarchy_ != now) return;
  }
  std::vector<Ref<Transform>> children(transform_->children().begin(), transform_->children().end());
  for (const Ref<Transform>& child : children) {
    // Skips children that an earlier sibling's hooks destroyed or moved to another parent.
    if (Transform* t = child.Get(); t && t->parent() == transform_) {
      // Passes the current member rather than `now`, so later children see a change made by an
      // earlier child's hooks.
      t->gameObject()->UpdateActiveInHierarchy(activeInHierarchy_);
    }
  }
}

void Destroy(GameObject* object) {
  // Queues the id, so no pointer is kept until the end of the frame.
  if (object) object->scene()->QueueDestroy(object->id());
}

void Destroy(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("a Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  component->scene()->QueueDestroy(component->id());
}

void DestroyImmediate(GameObject* object) {
  if (object) object->scene()->DestroyObjectNow(object);
}

void DestroyImmediate(Component* component) {
  if (!component) return;
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("a Transform cannot be destroyed; destroy its GameObject instead");
    return;
  }
  component->scene()->DestroyComponentNow(component);
}

}  // namespace hs
