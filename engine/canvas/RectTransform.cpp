/*
 * Lays an element out from its parent's rectangle and keeps its Transform in step. Sizes are
 * computed up the parent chain and kept under a key of edits, hierarchy and components; Sync moves
 * the Transform by as much as its anchor reference has moved since the last sync. Reads of a
 * position or matrix go through Sync first, so even const methods may write to the Transform.
 */
#include "engine/canvas/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace hs {

namespace {
// Starts at 1 while a fresh LayoutKey holds 0, so a new element never takes its empty cache for a
// current one.
uint64_t layoutEdits = 1;
}  // namespace

void RectTransform::Edited() { ++layoutEdits; }

RectTransform::LayoutKey RectTransform::CurrentKey() const {
  const Scene* owner = scene();
  return {owner, layoutEdits, owner->hierarchyVersion(), owner->componentsVersion()};
}

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform()->parent();
  if (!parent) return nullptr;
  // Layout asks for the parent many times a frame; remember it for as long as the parent stays.
  if (parent->id() != cachedParentTransform_ || !cachedParentRect_) {
    cachedParentTransform_ = parent->id();
    cachedParentRect_ = parent->gameObject()->GetComponent<RectTransform>();
  }
  return cachedParentRect_.Get();
}

Vector2 RectTransform::size() const {
  const LayoutKey key = CurrentKey();
  if (sizeKey_ != key) {
    const RectTransform* parent = parentRect();
    const Vector2 parentSize = parent ? parent->size() : Vector2(0.f);
    // Parent 800 wide, anchors 0.25 and 0.75, sizeDelta 20: 800 * 0.5 + 20 = 420. With no parent
    // rectangle, sizeDelta alone is the size.
    size_ = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    sizeKey_ = key;
  }
  return size_;
}

Rect RectTransform::rect() const {
  const Vector2 s = size();
  return Rect::FromPositionSize(-pivot_ * s, s);
}

Vector2 RectTransform::AnchorReference() const {
  const RectTransform* parent = parentRect();
  if (!parent) return Vector2(0.f);
  const Rect parentRectangle = parent->rect();
  return parentRectangle.min + parentRectangle.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Sync() const {
  // Moving the Transform changes no reference, so a kept sync stays right until layout changes.
  const LayoutKey key = CurrentKey();
  if (syncedKey_ == key) return;
  RectTransform* parent = parentRect();
  // Our reference needs only the parent's size, but the world matrix is built from the ancestors'
  // Transforms, so the chain above must be in place first.
  if (parent) parent->Sync();
  const ObjectId parentId = parent ? parent->id() : ObjectId{};
  const Vector2 reference = AnchorReference();
  // Same parent: its rectangle or our anchors moved, so follow them to keep anchoredPosition.
  // New parent: the Transform was just placed by SetParent, so take its position as it is.
  if (parentId == syncedParent_ && reference != syncedReference_) {
    // Shifting keeps moves made straight on the Transform: if the reference goes from -400 to
    // -500, a local x of -360 becomes -460 and anchoredPosition stays 40.
    Vector3 local = transform()->localPosition();
    local.x += reference.x - syncedReference_.x;
    local.y += reference.y - syncedReference_.y;
    transform()->SetLocalPosition(local);
  }
  syncedParent_ = parentId;
  syncedReference_ = reference;
  syncedKey_ = key;
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  // Settles any pending parent change under the old anchors, so the second Sync shifts by the
  // anchors' change alone.
  Sync();
  anchorMin_ = min;
  anchorMax_ = max;
  Edited();
  Sync();
}

void RectTransform::SetPivot(Vector2 value) {
  Sync();
  pivot_ = value;
  Edited();
  Sync();
}

void RectTransform::SetSizeDelta(Vector2 value) {
  // An equal value must not count as an edit, which would drop every kept layout. No Sync is
  // needed: our size moves only our children's references.
  if (value == sizeDelta_) return;
  sizeDelta_ = value;
  Edited();
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  const Vector3 local = transform()->localPosition();
  return Vector2(local.x, local.y) - syncedReference_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
  Sync();
  const Vector3 local = transform()->localPosition();
  const Vector2 p = syncedReference_ + value;
  transform()->SetLocalPosition({p.x, p.y, local.z});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_); }

void RectTransform::SetOffsetMin(Vector2 value) {
  // Taken before either write, as both change offsetMin. With size 100, pivot 0.5 and position 0,
  // moving it from -50 to -30 gives offset 20, size 80 and position 10: the upper corner stays at
  // 50.
  const Vector2 offset = value - offsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchoredPosition() + offset * (Vector2(1.f) - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 offset = value - offsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchoredPosition() + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
  const int i = static_cast<int>(axis);
  const RectTransform* parent = parentRect();
  const float parentSize = parent ? parent->size()[i] : 0.f;
  Vector2 delta = sizeDelta_;
  // Solves the formula in size() for sizeDelta: parent 800, anchors 0 and 0.5, wanted 500 gives
  // 100.
  delta[i] = newSize - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
  Sync();
  const Rect r = rect();
  const Matrix4& m = transform()->localToWorldMatrix();
  const Vector2 local[4] = {r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y}};
  for (int i = 0; i < 4; ++i) {
    const Vector4 w = m * Vector4(local[i], 0.f, 1.f);
    out[i] = {w.x, w.y};
  }
}

const Matrix4& RectTransform::localToScreenMatrix() const {
  Sync();
  return transform()->localToWorldMatrix();
}

Rect RectTransform::screenRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  Rect r{c[0], c[0]};
  for (const Vector2& p : c) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

Rect RectTransform::canvasRect() const {
  const RectTransform* root = this;
  while (const RectTransform* parent = root->parentRect()) root = parent;
  Vector2 c[4];
  GetWorldCorners(c);
  // Going through the topmost rectangle's own space cancels the canvas scale; subtracting its
  // lower-left corner makes the result independent of its pivot.
  const Vector2 origin = root->rect().min;
  Rect r{root->ScreenToLocal(c[0]) - origin, root->ScreenToLocal(c[0]) - origin};
  for (const Vector2& p : c) {
    const Vector2 local = root->ScreenToLocal(p) - origin;
    r.min = glm::min(r.min, local);
    r.max = glm::max(r.max, local);
  }
  return r;
}

Vector2 RectTransform::ScreenToLocal(Vector2 screenPoint) const {
  Sync();
  // Canvas elements lie in the z = 0 plane of their own space, so invert the 2D part only; a
  // zero scale leaves nothing to hit.
  const Matrix4& m = transform()->localToWorldMatrix();
  const glm::mat2 linear{Vector2(m[0]), Vector2(m[1])};
  const float det = glm::determinant(linear);
  // Infinity fails the upper-edge test in Rect::Contains, so ContainsScreenPoint answers false.
  if (std::abs(det) < 1e-12f) return Vector2(std::numeric_limits<float>::infinity());
  return glm::inverse(linear) * (screenPoint - Vector2(m[3]));
}

GameObject* NewUiObject(std::string name, Transform* parent) {
  GameObject* object = NewGameObject(std::move(name), parent);
  object->AddComponent<RectTransform>();
  return object;
}

}  // namespace hs
