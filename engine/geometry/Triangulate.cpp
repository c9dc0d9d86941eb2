#include "engine/geometry/Triangulate.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace hs::geometry {
namespace {

struct Point {
  double x, y;
  bool operator==(const Point&) const = default;
};

double Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Closed triangle test, counter-clockwise triangle abc.
bool InTriangle(const Point& a, const Point& b, const Point& c, const Point& p) {
  return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

// The merged loop: a sequence of point indices, where bridge corners appear twice.
class Clipper {
 public:
  explicit Clipper(std::vector<Point> points) : points_(std::move(points)) {}

  const Point& At(uint32_t index) const { return points_[index]; }

  void SetOuter(std::vector<uint32_t> loop) { loop_ = std::move(loop); }

  // Joins `hole` (clockwise) into the loop at a corner visible from its rightmost point.
  bool Bridge(const std::vector<uint32_t>& hole) {
    size_t m = 0;
    for (size_t i = 1; i < hole.size(); ++i) {
      const Point &p = At(hole[i]), &best = At(hole[m]);
      if (p.x > best.x || (p.x == best.x && p.y < best.y)) m = i;
    }
    const Point M = At(hole[m]);
    const std::optional<size_t> at = VisibleCorner(M);
    if (!at) return false;
    std::vector<uint32_t> splice;
    splice.reserve(hole.size() + 2);
    for (size_t k = 0; k <= hole.size(); ++k) splice.push_back(hole[(m + k) % hole.size()]);
    splice.push_back(loop_[*at]);
    loop_.insert(loop_.begin() + static_cast<std::ptrdiff_t>(*at) + 1, splice.begin(), splice.end());
    return true;
  }

  bool Clip(std::vector<uint32_t>& out) {
    std::vector<uint32_t> ring = loop_;
    size_t i = 0, sinceLastEar = 0;
    while (ring.size() > 3) {
      const size_t n = ring.size();
      const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
      if (IsEar(ring, prev, i, next)) {
        out.insert(out.end(), {ring[prev], ring[i], ring[next]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        if (i >= ring.size()) i = 0;
        sinceLastEar = 0;
        continue;
      }
      i = next;
      if (++sinceLastEar > n) return false;
    }
    if (Cross(At(ring[0]), At(ring[1]), At(ring[2])) <= 0.0) return false;
    out.insert(out.end(), {ring[0], ring[1], ring[2]});
    return true;
  }

 private:
  bool IsEar(const std::vector<uint32_t>& ring, size_t prev, size_t cur, size_t next) const {
    const Point &a = At(ring[prev]), &b = At(ring[cur]), &c = At(ring[next]);
    if (Cross(a, b, c) <= 0.0) return false;  // reflex or collinear: not an ear yet
    for (size_t k = 0; k < ring.size(); ++k) {
      if (k == prev || k == cur || k == next) continue;
      const Point& p = At(ring[k]);
      if (p == a || p == b || p == c) continue;  // a bridge corner's twin
      if (InTriangle(a, b, c, p)) return false;
    }
    return true;
  }

  // Eberly's bridge search: cast a ray from M toward +x, take the nearest edge it crosses, then the
  // corner of that edge or a reflex corner inside the triangle it spans that is closest in angle.
  std::optional<size_t> VisibleCorner(const Point& M) const {
    const size_t n = loop_.size();
    double nearestX = std::numeric_limits<double>::infinity();
    size_t edge = n;
    for (size_t i = 0; i < n; ++i) {
      const Point &a = At(loop_[i]), &b = At(loop_[(i + 1) % n]);
      // Counter-clockwise outer loop: edges seen from inside to the right run upward.
      if (!(a.y <= M.y && M.y <= b.y) || a.y == b.y) continue;
      const double x = a.x + (M.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (x >= M.x && x < nearestX) {
        nearestX = x;
        edge = i;
      }
    }
    if (edge == n) return std::nullopt;
    const size_t ia = edge, ib = (edge + 1) % n;
    const Point I{nearestX, M.y};
    const Point &a = At(loop_[ia]), &b = At(loop_[ib]);
    if (I == a) return ia;
    if (I == b) return ib;
    size_t candidate = a.x > b.x ? ia : ib;
    const Point P = At(loop_[candidate]);
    // Reflex corners inside triangle M, I, P may hide P; take the one nearest the ray's direction.
    const Point t0 = M, t1 = P.y < M.y ? P : I, t2 = P.y < M.y ? I : P;
    double bestTan = std::numeric_limits<double>::infinity(), bestDist = bestTan;
    for (size_t i = 0; i < n; ++i) {
      const Point& p = At(loop_[i]);
      if (p == P || p.x < M.x) continue;
      const Point &pv = At(loop_[(i + n - 1) % n]), &nx = At(loop_[(i + 1) % n]);
      if (Cross(pv, p, nx) > 0.0 || !InTriangle(t0, t1, t2, p)) continue;
      const double dx = p.x - M.x, tan = dx > 0 ? std::abs(p.y - M.y) / dx : 0.0;
      if (tan < bestTan || (tan == bestTan && dx < bestDist)) {
        bestTan = tan;
        bestDist = dx;
        candidate = i;
      }
    }
    return WedgeFacing(candidate, M);
  }

  // A corner that is also a bridge end appears more than once; pick the copy whose wedge the
  // bridge leaves into, so the new edges do not cross the old bridge.
  size_t WedgeFacing(size_t corner, const Point& M) const {
    const size_t n = loop_.size();
    const Point P = At(loop_[corner]);
    for (size_t i = 0; i < n; ++i) {
      if (!(At(loop_[i]) == P)) continue;
      const Point &pv = At(loop_[(i + n - 1) % n]), &nx = At(loop_[(i + 1) % n]);
      const bool convex = Cross(pv, P, nx) >= 0.0;
      const bool leftOfIn = Cross(pv, P, M) >= 0.0, leftOfOut = Cross(P, nx, M) >= 0.0;
      if (convex ? (leftOfIn && leftOfOut) : (leftOfIn || leftOfOut)) return i;
    }
    return corner;
  }

  std::vector<Point> points_;
  std::vector<uint32_t> loop_;
};

std::vector<uint32_t> LoopIndices(uint32_t first, std::span<const Vector2> loop, bool counterClockwise) {
  std::vector<uint32_t> out(loop.size());
  std::iota(out.begin(), out.end(), first);
  if (IsCounterClockwise(loop) != counterClockwise) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

Result<std::vector<uint32_t>> Triangulate(std::span<const Vector2> outer, std::span<const Polygon2> holes) {
  if (!IsSimple(outer)) return Error{"triangulate: the outer loop is not a simple polygon"};
  std::vector<Point> points;
  const auto add = [&](std::span<const Vector2> loop) {
    for (const Vector2& p : loop) points.push_back({p.x, p.y});
  };
  add(outer);
  for (size_t h = 0; h < holes.size(); ++h) {
    if (!IsSimple(holes[h]))
      return Error{"triangulate: hole " + std::to_string(h) + " is not a simple polygon"};
    add(holes[h]);
  }
  Clipper clipper(std::move(points));
  clipper.SetOuter(LoopIndices(0, outer, true));

  // Rightmost holes first, so each bridge sees only loops already joined to its right.
  std::vector<std::vector<uint32_t>> holeLoops;
  uint32_t first = static_cast<uint32_t>(outer.size());
  for (const Polygon2& hole : holes) {
    holeLoops.push_back(LoopIndices(first, hole, false));
    first += static_cast<uint32_t>(hole.size());
  }
  std::vector<size_t> order(holes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  const auto maxX = [&](size_t h) {
    double x = -std::numeric_limits<double>::infinity();
    for (uint32_t i : holeLoops[h]) x = std::max(x, clipper.At(i).x);
    return x;
  };
  std::stable_sort(order.begin(), order.end(), [&](size_t l, size_t r) { return maxX(l) > maxX(r); });
  for (size_t h : order)
    if (!clipper.Bridge(holeLoops[h]))
      return Error{"triangulate: hole " + std::to_string(h) + " is not inside the outer loop"};

  std::vector<uint32_t> triangles;
  triangles.reserve((first - 2 + 2 * holes.size()) * 3);
  if (!clipper.Clip(triangles))
    return Error{"triangulate: ear clipping found no ear; the loops cross or touch"};
  return triangles;
}

}  // namespace hs::geometry
