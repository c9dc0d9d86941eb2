/*
 * Builds the whole copy before touching any reference: the copier creates objects and components
 * depth first and notes old id to new id, then a visitor rewrites the ids held by the copied
 * components from that table. The rewriting has to wait because a component may refer to an object
 * that is copied after it. Waking comes last, when the copy stands in its final place.
 */
#include "engine/core/Instantiate.h"

#include <unordered_map>

#include "engine/core/Scene.h"

namespace hs {

struct HierarchyCopier {
  Scene* scene;
  std::unordered_map<ObjectId, ObjectId> remap;
  std::vector<Component*> copies;

  GameObject* Copy(const GameObject* source, Transform* parent) {
    GameObject* copy = scene->NewObject(source->name());
    copy->layer_ = source->layer_;
    copy->activeSelf_ = source->activeSelf_;
    Transform* t = copy->transform();
    const Transform* st = source->transform();
    t->localPosition_ = st->localPosition_;
    t->localRotation_ = st->localRotation_;
    t->localScale_ = st->localScale_;
    if (parent) {
      t->DetachRaw();
      t->AttachRaw(parent);
    }
    remap[source->id()] = copy->id();
    remap[st->id()] = t->id();
    // Starts at 1 because the transform came with NewObject and its pose was copied by hand above.
    for (size_t i = 1; i < source->components_.size(); ++i) {
      const Component* original = source->components_[i].get();
      std::unique_ptr<Component> clone = original->Clone();
      Component* raw = clone.get();
      raw->gameObject_ = copy;
      copy->components_.push_back(std::move(clone));
      scene->RegisterBehaviour(raw);
      remap[original->id()] = raw->id();
      copies.push_back(raw);
    }
    for (const Transform* child : st->children_) Copy(child->gameObject(), t);
    return copy;
  }

  void Place(GameObject* copy, Transform* parent) {
    if (!parent) return;
    copy->transform()->DetachRaw();
    copy->transform()->AttachRaw(parent);
  }

  // Awake and OnEnable, now that the copy and its references are complete.
  void Wake(GameObject* copy) { copy->OnParentChanged(); }
};

namespace {

class RemapVisitor final : public RefVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<ObjectId, ObjectId>& remap) : remap_(remap) {}
  void VisitId(ObjectId& id) override {
    // Ids missing from the table stay untouched, including empty ones, as registered ids have a
    // nonzero generation.
    if (auto it = remap_.find(id); it != remap_.end()) id = it->second;
  }
  // A handle copied along with its component would still name the source's routine.
  void VisitRoutine(RoutineHandle& handle) override { handle.Reset(); }

 private:
  const std::unordered_map<ObjectId, ObjectId>& remap_;
};

}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  if (!original) return nullptr;
  // The parent's scene wins, so a template from one scene can be copied into another.
  Scene* scene = parent ? parent->scene() : original->scene();
  HierarchyCopier copier{scene, {}, {}};
  // Copied at the root and placed afterwards: `parent` may lie inside the original, whose
  // children must be read as they were before the copy joined them.
  GameObject* copy = copier.Copy(original, nullptr);
  copier.Place(copy, parent);
  RemapVisitor visitor(copier.remap);
  for (Component* c : copier.copies) c->VisitRefs(visitor);
  copier.Wake(copy);
  return copy;
}

}  // namespace hs
