/*
 * Maps bone paths to Transforms and keeps them current by comparing the scene's hierarchy version
 * with the last one seen.
 */
#include "engine/animation/BoneBindings.h"

#include "engine/core/Scene.h"

namespace hs {
namespace {

// Walks one name at a time: "arm/hand" finds "arm", then "hand" under it. A missing step gives
// null, and an empty path gives the root itself.
Transform* FindPath(Transform& root, std::string_view path) {
  Transform* at = &root;
  while (at && !path.empty()) {
    const size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return at;
}

TransformPose LocalPose(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

}  // namespace

int BoneBindings::Bind(Transform& root, std::string_view path) {
  Refresh(root);
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].path == path) return static_cast<int>(i);
  entries_.push_back(Entry{std::string(path), {}, {}, {}});
  Resolve(root, entries_.back());
  return static_cast<int>(entries_.size() - 1);
}

void BoneBindings::Refresh(Transform& root) {
  const uint64_t version = root.scene()->hierarchyVersion();
  if (version == hierarchyVersion_) return;
  hierarchyVersion_ = version;
  for (Entry& entry : entries_) Resolve(root, entry);
}

void BoneBindings::Resolve(Transform& root, Entry& entry) {
  Transform* found = FindPath(root, entry.path);
  // Rest is read only when a different object turns up; reading it again for the same bone would
  // take an animated pose for the rest pose.
  if (found && entry.restOwner != found->id()) {
    entry.rest = LocalPose(*found);
    entry.restOwner = found->id();
  }
  entry.bone = found;
}

void BoneBindings::VisitRefs(RefVisitor& visitor) { visitor(entries_); }

}  // namespace hs
