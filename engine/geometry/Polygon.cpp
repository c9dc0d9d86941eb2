/*
 * Measures, tests and offsets closed 2D loops passed as spans, keeping no state between calls.
 * Winding comes from the sign of the shoelace area, which Inset also uses to tell which side is
 * inward. The edge tests rest on cross-product signs: IsSimple, LoopInside and LoopsApart all
 * reach SegmentsIntersect, IsSimple by way of EdgesClash. Edge k runs from point k to point k + 1,
 * wrapping to point 0.
 */
#include "engine/geometry/Polygon.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace hs::geometry {
namespace {

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// Widening before the subtraction keeps float rounding from deciding the sign.
double Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Only a bounding-box check, so p must already be known to be collinear with ab.
bool OnSegment(const Vector2& a, const Vector2& b, const Vector2& p) {
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

int Sign(double v) { return (v > 0.0) - (v < 0.0); }

}  // namespace

float SignedArea(std::span<const Vector2> polygon) {
  double sum = 0.0;
  const size_t n = polygon.size();
  // j trails i by one, so the closing edge comes first. For an empty loop n - 1 wraps around, but
  // the body never runs and the area is 0.
  for (size_t i = 0, j = n - 1; i < n; j = i++)
    sum +=
        static_cast<double>(polygon[j].x) * polygon[i].y - static_cast<double>(polygon[i].x) * polygon[j].y;
  return static_cast<float>(sum * 0.5);
}

bool IsCounterClockwise(std::span<const Vector2> polygon) { return SignedArea(polygon) > 0.f; }

Polygon2 Reversed(std::span<const Vector2> polygon) { return Polygon2(polygon.rbegin(), polygon.rend()); }

// A loop with zero area does not count as counter-clockwise, so it comes back reversed.
Polygon2 CounterClockwise(std::span<const Vector2> polygon) {
  return IsCounterClockwise(polygon) ? Polygon2(polygon.begin(), polygon.end()) : Reversed(polygon);
}

bool ContainsPoint(std::span<const Vector2> polygon, const Vector2& p) {
  bool inside = false;
  const size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2 &a = polygon[i], &b = polygon[j];
    // Flips for each edge crossed by a ray from p toward +x. The uneven > test counts a corner at
    // p's height once when the loop passes through it, and skips horizontal edges, so the division
    // never sees b.y == a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool SegmentsIntersect(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
  const int d1 = Sign(Cross(c, d, a)), d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c)), d4 = Sign(Cross(a, b, d));
  // Each segment's ends lie strictly on opposite sides of the other. Touching and collinear
  // overlap give a zero sign and are settled below.
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
         (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

namespace {

struct EdgeBox {
  Vector2 min, max;
};

// Whether edges i < j of the loop (edge k runs from point k to the next) touch where they may not.
bool EdgesClash(std::span<const Vector2> polygon, size_t i, size_t j) {
  const size_t n = polygon.size();
  const Vector2 &a = polygon[i], &b = polygon[(i + 1) % n];
  const Vector2 &c = polygon[j], &d = polygon[(j + 1) % n];
  // Edges 0 and n - 1 are neighbours too, sharing point 0 rather than point j.
  const bool next = j == i + 1, wraps = i == 0 && j == n - 1;
  if (next || wraps) {
    // Neighbours share one corner; they may only overlap further when folding back on themselves.
    const Vector2& shared = next ? b : a;
    const Vector2& far1 = next ? a : b;
    const Vector2& far2 = next ? d : c;
    // The edges overlap only if both far ends lie on one line and on the same side of the shared
    // corner. A straight run through the corner gives a negative dot product and passes.
    return Cross(shared, far1, far2) == 0.0 && glm::dot(far1 - shared, far2 - shared) > 0.f;
  }
  return SegmentsIntersect(a, b, c, d);
}

}  // namespace

bool IsSimple(std::span<const Vector2> polygon) {
  const size_t n = polygon.size();
  if (n < 3 || SignedArea(polygon) == 0.f) return false;
  for (size_t i = 0; i < n; ++i)
    if (polygon[i] == polygon[(i + 1) % n]) return false;
  // Edges whose bounding boxes are apart cannot touch: sweep them in order of their left ends and
  // test only the pairs whose boxes overlap.
  std::vector<EdgeBox> boxes(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector2 &a = polygon[i], &b = polygon[(i + 1) % n];
    boxes[i] = {glm::min(a, b), glm::max(a, b)};
  }
  std::vector<size_t> order(n);
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return boxes[x].min.x < boxes[y].min.x; });
  for (size_t k = 0; k < n; ++k) {
    const EdgeBox& box = boxes[order[k]];
    // Boxes are sorted by left end, so the first one starting beyond box.max.x ends the scan: all
    // later ones start at least as far right.
    for (size_t m = k + 1; m < n && boxes[order[m]].min.x <= box.max.x; ++m) {
      const EdgeBox& other = boxes[order[m]];
      if (other.min.y > box.max.y || other.max.y < box.min.y) continue;
      // EdgesClash needs the lower edge index first, and sweep order does not guarantee that.
      if (EdgesClash(polygon, std::min(order[k], order[m]), std::max(order[k], order[m]))) return false;
    }
  }
  return true;
}

bool LoopInside(std::span<const Vector2> inner, std::span<const Vector2> outer) {
  for (const Vector2& p : inner)
    if (!ContainsPoint(outer, p)) return false;
  // Corners inside are not enough: around a notch in `outer`, an edge between two inside corners
  // can still leave it.
  for (size_t i = 0; i < inner.size(); ++i)
    for (size_t j = 0; j < outer.size(); ++j)
      if (SegmentsIntersect(inner[i], inner[(i + 1) % inner.size()], outer[j], outer[(j + 1) % outer.size()]))
        return false;
  return true;
}

bool LoopsApart(std::span<const Vector2> a, std::span<const Vector2> b) {
  for (const Vector2& p : a)
    if (ContainsPoint(b, p)) return false;
  for (const Vector2& p : b)
    if (ContainsPoint(a, p)) return false;
  // Two bars crossing like a plus sign have no corner inside each other, so only the edge test
  // finds them.
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      if (SegmentsIntersect(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return false;
  return true;
}

Polygon2 Inset(std::span<const Vector2> polygon, float distance) {
  const size_t n = polygon.size();
  // Inward is to the left of each edge for a counter-clockwise loop.
  const float side = IsCounterClockwise(polygon) ? 1.f : -1.f;
  const auto inwardNormal = [&](const Vector2& a, const Vector2& b) {
    const Vector2 d = glm::normalize(b - a);
    return Vector2(-d.y, d.x) * side;
  };
  Polygon2 out(n);
  for (size_t i = 0; i < n; ++i) {
    const Vector2& prev = polygon[(i + n - 1) % n];
    const Vector2& cur = polygon[i];
    const Vector2& next = polygon[(i + 1) % n];
    const Vector2 n0 = inwardNormal(prev, cur), n1 = inwardNormal(cur, next);
    Vector2 bisector = n0 + n1;
    const float len = glm::length(bisector);
    // The normals cancel when the path doubles back, leaving no bisector to follow, so the corner
    // moves along the first edge's normal.
    if (len < 1e-6f) {
      out[i] = cur + n0 * distance;
      continue;
    }
    bisector /= len;
    // The corner moves along the bisector until both edges are `distance` away.
    const float cosHalf = std::max(glm::dot(bisector, n0), 0.25f);
    out[i] = cur + bisector * (distance / cosHalf);
  }
  return out;
}

}  // namespace hs::geometry
