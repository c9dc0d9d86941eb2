/*
 * Stores a local pose per node and derives world values from it on demand. Local setters store a
 * value and mark the node and its descendants dirty; the next world read climbs through dirty
 * ancestors, rebuilds matrix and rotation, and caches both. World setters convert their input into
 * the parent's space and end in the local setters. Hierarchy edits keep the parent link in step
 * with the sibling list, which is the parent's children or, without a parent, the scene's roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hs {

// Parent, children and caches keep their default initial values, so the copy starts detached and
// dirty and computes its world pose on first read.
Transform::Transform(const Transform& other)
    : ComponentT<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkDirty() {
  // Invariant: a dirty transform has only dirty descendants, so we can stop early.
  if (dirty_) return;
  dirty_ = true;
  // Counts changes from clean to dirty, not setter calls: two moves with no world read between
  // them bump it once.
  ++version_;
  ++changes_;
  for (Transform* child : children_) child->MarkDirty();
}

const Matrix4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
    local = glm::scale(local, localScale_);
    if (parent_) {
      // Cleans the parent first, and so on up to the root. A clean transform therefore has only
      // clean ancestors, which is what lets MarkDirty stop early.
      localToWorld_ = parent_->localToWorldMatrix() * local;
      worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
      localToWorld_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return localToWorld_;
}

uint64_t Transform::worldVersion() const {
  // MarkDirty skips a transform that is already dirty, so without this cleaning, changes after the
  // caller's last look would leave the version unchanged.
  localToWorldMatrix();
  return version_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  // Repeated Rotate calls accumulate rounding, and mat4_cast gives a pure rotation only for a unit
  // quaternion.
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Euler(degrees)); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const Vector3& p) {
  if (!parent_) {
    SetLocalPosition(p);
    return;
  }
  // Under a parent scaled to zero (a pop-up growing from nothing) no local position gives `p`;
  // the last finite one stays rather than a NaN.
  const Vector3 local = parent_->InverseTransformPoint(p);
  if (IsFinite(local)) SetLocalPosition(local);
}

Quaternion Transform::rotation() const {
  localToWorldMatrix();
  return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the parent's is undone on the left: under a parent at 30
  // degrees about y, a wanted 90 about y is stored as 60.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Euler(degrees)); }

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetPosition(p);
  SetRotation(q);
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  // Undo the world rotation; what is left on the diagonal is the scale.
  const glm::mat3 rs = glm::mat3(glm::mat3_cast(glm::inverse(rotation())) * glm::mat3(localToWorldMatrix()));
  // Skew from a non-uniformly scaled parent falls off the diagonal and is dropped.
  return {rs[0][0], rs[1][1], rs[2][2]};
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  const Quaternion q = Euler(eulerDegrees);
  // Multiplying on the right turns about the transform's own axes, on the left about the world's.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
  const Quaternion q = AngleAxis(degrees, axis);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  const Vector3 dir = worldTarget - position();
  // At the target itself there is no direction to face, so the rotation stays.
  if (glm::length(dir) < 1e-9f) return;
  SetRotation(LookRotation(dir, worldUp));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_)
    if (child->gameObject()->name() == childName) return child;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene()->roots_;
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  list.erase(std::find(list.begin(), list.end(), this));
  // Clamped after the removal, so size() is the last slot: of three siblings two remain, and index
  // 5 becomes 2.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  ++scene()->hierarchyVersion_;
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Leaves the transform in no list, its cached pose untouched, until AttachRaw follows. It must be
// in its list on entry, since erasing end() is undefined.
void Transform::DetachRaw() {
  auto& list = parent_ ? parent_->children_ : scene()->roots_;
  list.erase(std::find(list.begin(), list.end(), this));
  parent_ = nullptr;
  ++scene()->hierarchyVersion_;
}

void Transform::AttachRaw(Transform* newParent) {
  parent_ = newParent;
  (newParent ? newParent->children_ : scene()->roots_).push_back(this);
  ++scene()->hierarchyVersion_;
  MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent_) return;
  // IsChildOf counts the transform itself, so parenting to itself is refused too.
  if (newParent && newParent->IsChildOf(this)) {
    Log::Error("SetParent: '", name(), "' cannot become a child of its own descendant");
    return;
  }
  // Read while the old parent still defines the world pose.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();
  DetachRaw();
  AttachRaw(newParent);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.f);
    // World scale 2 under parent scale 4 gives 0.5; a near-zero parent axis keeps the world value
    // instead of dividing.
    auto divide = [](float a, float b) { return std::abs(b) < 1e-12f ? a : a / b; };
    SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  gameObject()->OnParentChanged();
}

}  // namespace hs
