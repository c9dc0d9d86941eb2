#pragma once
// The bones an Animator drives: one entry per path a played clip names, resolved to a Transform
// under the animated root and held by Ref, with the bone's rest pose.
//
// Entries are never removed, so indices stay valid for the animator's track tables; an entry
// whose bone is missing or destroyed holds an empty Ref and is skipped. Paths are resolved again
// whenever the scene's hierarchy version moves (an object parented, reordered, renamed or
// destroyed). The rest pose is the bone's local pose when the entry first found it (or found a
// different object at its path); channels that the playing clips do not animate blend towards it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"

namespace hs {

class Transform;

class BoneBindings {
 public:
  // Index of the entry for `path`, added (and resolved under `root`) when new.
  int Bind(Transform& root, std::string_view path);
  // Looks every path up again when the hierarchy changed since the last look.
  void Refresh(Transform& root);

  size_t size() const { return entries_.size(); }
  Transform* bone(size_t index) const { return entries_[index].bone.Get(); }
  const TransformPose& rest(size_t index) const { return entries_[index].rest; }

  // A copied animator's entries point at the copy's bones.
  void VisitRefs(RefVisitor& visitor);

 private:
  struct Entry {
    std::string path;
    Ref<Transform> bone;
    TransformPose rest;
    ObjectId restOwner;  // the object `rest` was read from
    void VisitRefs(RefVisitor& visitor) {
      visitor(bone);
      visitor.VisitId(restOwner);
    }
  };
  void Resolve(Transform& root, Entry& entry);

  std::vector<Entry> entries_;
  uint64_t hierarchyVersion_ = 0;
};

}  // namespace hs
