#pragma once
// 2D layout of a UI element, relative to its parent's rectangle.
//
//   auto* rt = button->AddComponent<RectTransform>();
//   rt->SetAnchors({0, 1}, {0, 1});                       // top-left corner of the parent
//   rt->SetPivot({0, 1});
//   rt->SetSizeDelta({300, 120});
//   rt->SetAnchoredPosition({40, -40});                   // 40 units in from the corner
//   Rect onScreen = rt->screenRect();
//
// Units are canvas units (the canvas scales them to pixels), y up. The element's size is
// parentSize * (anchorMax - anchorMin) + sizeDelta; its pivot sits at anchoredPosition from the
// anchor reference point (the anchors' rectangle, at the pivot's fraction).
//
// The object's Transform stays the truth for position, rotation and scale: the pivot is the
// Transform's local origin, so code that moves, turns or scales the Transform moves the element,
// and world positions of canvas elements are screen pixels. When the parent's rectangle changes
// (a window resize, a new width), the element is shifted so its anchoredPosition stays; this
// happens lazily on the next read, layout, hit test or draw.
//
// Layout depends only on RectTransform fields and the hierarchy, so sizes and anchor references
// are kept until any RectTransform changes or the scene's structure does: an idle canvas lays
// nothing out again.

#include <string>

#include "engine/canvas/Rect.h"
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace hs {

class RectTransform final : public ComponentT<RectTransform> {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchors(Vector2 min, Vector2 max);
  // Changing the pivot keeps anchoredPosition, so the rectangle moves around the new pivot.
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 value);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 value);

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 value);
  // Lower-left corner relative to the lower-left anchor; upper-right corner relative to the
  // upper-right anchor. Setting one moves that corner only.
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 value);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 value);
  // Makes the size along `axis` equal `size` under the current anchors; the pivot stays put.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  Vector2 size() const;  // canvas units
  // In the element's own space: the pivot is the origin.
  Rect rect() const;
  // Lower-left, upper-left, upper-right, lower-right, after rotation and scale; for elements of a
  // screen canvas, in screen pixels.
  void GetWorldCorners(Vector2 out[4]) const;
  // The bounding box of the world corners.
  Rect screenRect() const;
  // The bounding box in canvas units, from the lower-left corner of the topmost rectangle above
  // (the canvas): the same at every window size.
  Rect canvasRect() const;
  // Element space to screen pixels (the Transform's world matrix, brought up to date).
  const Matrix4& localToScreenMatrix() const;
  // The world point expressed in the element's own space (the space of rect()).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const { return rect().Contains(ScreenToLocal(screenPoint)); }

  // The RectTransform on the parent object, if any.
  RectTransform* parentRect() const;

 private:
  // What every kept result was computed from: all RectTransforms' fields (one process-wide count
  // of edits) and the scene's parenting and components.
  struct LayoutKey {
    const Scene* scene = nullptr;
    uint64_t edits = 0, hierarchy = 0, components = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey CurrentKey() const;
  static void Edited();

  // Brings the Transform's local position in line with the parent's current rectangle.
  void Sync() const;
  Vector2 AnchorReference() const;

  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.f};
  mutable ObjectId cachedParentTransform_;
  mutable Ref<RectTransform> cachedParentRect_;
  mutable ObjectId syncedParent_;
  mutable Vector2 syncedReference_{0.f};
  mutable LayoutKey syncedKey_;
  mutable LayoutKey sizeKey_;
  mutable Vector2 size_{0.f};
};

// A new UI element: an object with a RectTransform, under `parent` (usually another element).
GameObject* NewUiObject(std::string name, Transform* parent);

}  // namespace hs
