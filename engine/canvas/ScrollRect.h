#pragma once
// Lets the player drag a content rectangle inside this element (the viewport), with inertia after
// release and elastic edges: dragged past an end the content follows less and less, and springs
// back once let go.
//
//   auto* scroll = viewport->AddComponent<ScrollRect>();   // the viewport also wants an Image
//   scroll->content = strip->GetComponent<RectTransform>(); // and a RectMask2D
//
// The content should be a child of the viewport. Movement is in the viewport's units; only the
// enabled axes move. Inertia and the spring run in LateUpdate with the frame time.

#include "engine/canvas/PointerReceiver.h"
#include "engine/canvas/RectTransform.h"

namespace hs {

class ScrollRect final : public ComponentT<ScrollRect, PointerReceiver> {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  Ref<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes to settle, roughly
  bool inertia = true;
  float decelerationRate = 0.135f;  // fraction of the speed left after one second

  Vector2 velocity() const { return velocity_; }
  // How far the content, moved by `delta`, must go back to lie within the viewport's ends; zero
  // when it does. Content narrower than the viewport keeps to the side its pivot names.
  Vector2 CalculateOffset(Vector2 delta) const;

  bool ReceivesDrag() const override { return true; }
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void LateUpdate() override;
  void VisitRefs(RefVisitor& v) override { v(content); }

 private:
  void SetContentPosition(Vector2 position);

  Vector2 pointerStart_{0.f};
  Vector2 contentStart_{0.f};
  Vector2 previousPosition_{0.f};
  Vector2 velocity_{0.f};
  bool dragging_ = false;
};

}  // namespace hs
