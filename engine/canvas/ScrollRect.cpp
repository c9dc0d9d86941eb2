/*
 * Moves a content rectangle under a drag and lets it run on afterwards. A drag begins by recording
 * where the pointer and the content stood, and further drag events place the content from those
 * two points. LateUpdate measures the speed while the finger is down and spends it as inertia or
 * hands it to the edge spring once the drag ends. CalculateOffset tells all of these how far the
 * content is out of place, and SetContentPosition writes the result.
 */
#include "engine/canvas/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hs {

namespace {

// Beyond the end the content moves less the further it is pulled, never past one viewport.
float RubberDelta(float overStretching, float viewSize) {
  // With a view of 100 and a pull of 100 past the end, 1 - 1 / 1.55 gives about 35 units of
  // visible stretch.
  return (1.f - 1.f / (std::abs(overStretching) * 0.55f / viewSize + 1.f)) * viewSize *
         (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * dt;
  // The polynomial stands in for exp(x), so long frames still give a decay between 0 and 1 and the
  // spring stays stable.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // A step that would pass the target lands on it instead and drops the speed, so the spring
  // cannot swing back and forth.
  if ((target - current > 0.f) == (output > target)) {
    output = target;
    velocity = 0.f;
  }
  return output;
}

}  // namespace

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  const RectTransform* view = GetComponent<RectTransform>();
  const RectTransform* moving = content.Get();
  if (!view || !moving || movementType == MovementType::Unrestricted) return Vector2(0.f);
  const Rect viewRect = view->rect();
  Vector2 corners[4];
  moving->GetWorldCorners(corners);
  Rect bounds{view->ScreenToLocal(corners[0]), view->ScreenToLocal(corners[0])};
  for (const Vector2& corner : corners) {
    const Vector2 p = view->ScreenToLocal(corner);
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  Vector2 offset(0.f);
  const bool axes[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!axes[axis]) continue;
    float min = bounds.min[axis] + delta[axis];
    float max = bounds.max[axis] + delta[axis];
    const float excess = viewRect.size()[axis] - (max - min);
    if (excess > 0.f) {
      // Narrower than the view: treat it as view-sized, placed by its pivot.
      const float shift = -excess * (moving->pivot()[axis] - 0.5f);
      const float center = (min + max) * 0.5f + shift;
      min = center - viewRect.size()[axis] * 0.5f;
      max = center + viewRect.size()[axis] * 0.5f;
    }
    // The span is now at least as wide as the view, so a gap can open at one end but not at both.
    if (min > viewRect.min[axis])
      offset[axis] = viewRect.min[axis] - min;
    else if (max < viewRect.max[axis])
      offset[axis] = viewRect.max[axis] - max;
  }
  return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
  RectTransform* moving = content.Get();
  if (!moving) return;
  const Vector2 current = moving->anchoredPosition();
  // A disabled axis keeps its present coordinate, whatever the caller worked out for it.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  moving->SetAnchoredPosition(position);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  const RectTransform* view = GetComponent<RectTransform>();
  const RectTransform* moving = content.Get();
  if (!view || !moving) return;
  dragging_ = true;
  velocity_ = Vector2(0.f);
  // From the press, not from where the drag threshold was crossed, so the strip stays under the finger.
  pointerStart_ = view->ScreenToLocal(event.pressPosition);
  contentStart_ = moving->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const RectTransform* view = GetComponent<RectTransform>();
  RectTransform* moving = content.Get();
  if (!dragging_ || !view || !moving) return;
  // Placed from the start of the drag and not step by step, so rounding and edge corrections do
  // not pile up.
  Vector2 position = contentStart_ + (view->ScreenToLocal(event.position) - pointerStart_);
  // The corners are measured where the content stands now, so the proposed move is passed as a
  // difference.
  const Vector2 offset = CalculateOffset(position - moving->anchoredPosition());
  position += offset;
  // The offset has already put the content at the edge; taking the smaller rubber distance back
  // off lets it hang over by that much.
  if (movementType == MovementType::Elastic)
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0.f) position[axis] -= RubberDelta(offset[axis], view->rect().size()[axis]);
  SetContentPosition(position);
}

// The speed is left as it is, for LateUpdate to use as the throw.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* moving = content.Get();
  if (!moving) return;
  const float dt = Time::deltaTime();
  // The speed measurement below divides by dt, so a paused frame must leave here.
  if (dt <= 0.f) return;
  const Vector2 offset = CalculateOffset(Vector2(0.f));
  Vector2 position = moving->anchoredPosition();
  if (!dragging_ && (offset != Vector2(0.f) || velocity_ != Vector2(0.f))) {
    for (int axis = 0; axis < 2; ++axis) {
      // Chosen per axis: one can spring back while the other still coasts.
      if (movementType == MovementType::Elastic && offset[axis] != 0.f) {
        float speed = velocity_[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
        if (std::abs(speed) < 1.f) speed = 0.f;
        velocity_[axis] = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, a
        // speed of 1000 is about 135 after one second.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_[axis]) < 1.f) velocity_[axis] = 0.f;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0.f;
      }
    }
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - moving->anchoredPosition());
    SetContentPosition(position);
  }
  if (dragging_ && inertia) {
    // Blending smooths jumpy pointer input: a 60 Hz frame counts for about a sixth, one of 0.1 s
    // or more replaces the old speed. Holding still before letting go bleeds the speed away.
    const Vector2 newVelocity = (moving->anchoredPosition() - previousPosition_) / dt;
    velocity_ = glm::mix(velocity_, newVelocity, Clamp01(dt * 10.f));
  }
  // Kept up outside drags too, so the first frame of a new drag does not measure an old movement.
  previousPosition_ = moving->anchoredPosition();
}

}  // namespace hs
