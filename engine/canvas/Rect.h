#pragma once
// An axis-aligned rectangle given by its lower-left and upper-right corners (y up).

#include "engine/math/MathTypes.h"

namespace hs {

struct Rect {
  Vector2 min{0.f};
  Vector2 max{0.f};

  static Rect FromPositionSize(Vector2 position, Vector2 size) { return {position, position + size}; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vector2 size() const { return max - min; }
  Vector2 center() const { return (min + max) * 0.5f; }
  // Inclusive of the lower-left edges, exclusive of the upper-right, so neighbours never share a point.
  bool Contains(Vector2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  Rect Intersect(const Rect& other) const {
    Rect r{glm::max(min, other.min), glm::min(max, other.max)};
    r.max = glm::max(r.min, r.max);
    return r;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace hs
