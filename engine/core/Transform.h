#pragma once
// Position, rotation and scale in a parent/child hierarchy. Every GameObject has exactly one.
//
// World values compose as world = parentWorld * local; rotation ignores the skew that a
// non-uniformly scaled parent would give. World matrices are cached and recomputed lazily.
// Angles are degrees, Euler order z, x, y (see engine/math/Rotation.h).

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

enum class Space { Self, World };

class Transform final : public ComponentT<Transform> {
 public:
  Transform() = default;
  // A copy takes the local pose only; the hierarchy is rebuilt by the copier.
  Transform(const Transform& other);

  // Local values.
  const Vector3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  const Quaternion& localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  const Vector3& localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  // World values.
  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  const Matrix4& localToWorldMatrix() const;
  Matrix4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& d) const;

  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // keepWorld: the world pose stays and the local one is recomputed; otherwise the local pose
  // stays. Refuses cycles. Under a zero-scale parent, where no local pose keeps the world one,
  // the local values stay finite (SetPosition keeps the current local position).
  void SetParent(Transform* newParent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Transform* Find(std::string_view childName) const;  // direct children only
  bool IsChildOf(const Transform* ancestor) const;    // true for itself too

  // Bumped whenever the world pose of this transform may have changed; systems that mirror
  // transforms (physics, rendering) compare it with the value they last saw.
  uint64_t worldVersion() const;
  // Bumped with any transform's worldVersion, in every scene: while it stands still, no mirrored
  // transform needs a look.
  static uint64_t changeCount() { return changes_; }

 private:
  friend class GameObject;
  friend struct HierarchyCopier;
  friend class Scene;
  void MarkDirty();
  void AttachRaw(Transform* newParent);  // no activation or world fix-up
  void DetachRaw();

  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable Matrix4 localToWorld_{1.f};
  mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
  static inline uint64_t changes_ = 0;
};

}  // namespace hs
