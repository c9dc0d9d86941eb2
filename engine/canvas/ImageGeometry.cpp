/*
 * Appends triangle lists for quads, nine-slices and partial fills to a caller's vertex vector,
 * never clearing what is there. Nine-slices and linear fills are cut into axis-aligned parts that
 * go through AddQuad, while the radial fill builds a fan around the centre and looks up each UV by
 * position. No state is kept between calls.
 */
#include "engine/canvas/ImageGeometry.h"

#include <algorithm>
#include <cmath>

namespace hs::ImageGeometry {

namespace {

Vector2 UvAt(const Rect& rect, const UvRect& uv, Vector2 p) {
  // The lower bound keeps a rectangle of zero width or height from dividing by zero.
  const Vector2 t = (p - rect.min) / glm::max(rect.size(), Vector2(1e-6f));
  return uv.min + (uv.max - uv.min) * t;
}

}  // namespace

void AddQuad(std::vector<ScreenVertex>& out, const Rect& r, const UvRect& uv, const Color& color) {
  const ScreenVertex a{r.min, uv.min, color}, b{{r.max.x, r.min.y}, {uv.max.x, uv.min.y}, color},
      c{r.max, uv.max, color}, d{{r.min.x, r.max.y}, {uv.min.x, uv.max.y}, color};
  // Two triangles share the diagonal from lower-left to upper-right, both wound counter-clockwise
  // with y up.
  out.insert(out.end(), {a, b, c, a, c, d});
}

void AddSliced(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, Vector4 border,
               Vector4 uvBorder, const Color& color) {
  const Vector2 size = rect.size();
  for (int axis = 0; axis < 2; ++axis) {
    // Index axis is the left or bottom border and axis + 2 the opposite one. Borders of 30 and 10
    // in a width of 20 give k = 0.5, so they become 15 and 5. The UV borders stay whole, so the
    // full corner art is squeezed rather than cropped.
    const float total = border[axis] + border[axis + 2];
    if (total > size[axis] && total > 0.f) {
      const float k = size[axis] / total;
      border[axis] *= k;
      border[axis + 2] *= k;
    }
  }
  const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
  const float us[4] = {uv.min.x, uv.min.x + uvBorder.x, uv.max.x - uvBorder.z, uv.max.x};
  const float vs[4] = {uv.min.y, uv.min.y + uvBorder.y, uv.max.y - uvBorder.w, uv.max.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // a collapsed row or column
      AddQuad(out, {{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {{us[i], vs[j]}, {us[i + 1], vs[j + 1]}}, color);
    }
}

void AddLinearFill(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, bool vertical,
                   bool fromFarEnd, float amount, const Color& color) {
  amount = Clamp01(amount);
  if (amount <= 0.f) return;
  const int axis = vertical ? 1 : 0;
  Rect part = rect;
  UvRect partUv = uv;
  // Position and UV are cut by the same fraction, so the picture is revealed, not squashed. For x
  // from 0 to 200, amount 0.25 from the far end leaves 150 to 200 with UV 0.75 to 1.
  const float length = rect.size()[axis] * amount;
  const float uvLength = (uv.max[axis] - uv.min[axis]) * amount;
  if (fromFarEnd) {
    part.min[axis] = rect.max[axis] - length;
    partUv.min[axis] = uv.max[axis] - uvLength;
  } else {
    part.max[axis] = rect.min[axis] + length;
    partUv.max[axis] = uv.min[axis] + uvLength;
  }
  AddQuad(out, part, partUv, color);
}

void AddRadialFill(std::vector<ScreenVertex>& out, const Rect& rect, const UvRect& uv, RadialOrigin origin,
                   bool clockwise, float amount, const Color& color) {
  amount = Clamp01(amount);
  if (amount <= 0.f) return;
  constexpr float kTurn = 6.2831853f;
  // Indexed by RadialOrigin, so the order must follow that enum. Angles grow counter-clockwise
  // from the right, which is why clockwise negates the direction.
  const float startAngles[] = {-kTurn / 4, 0.f, kTurn / 4, kTurn / 2};  // bottom, right, top, left
  const float start = startAngles[static_cast<int>(origin)];
  const float direction = clockwise ? -1.f : 1.f;
  const Vector2 center = rect.center();
  const Vector2 half = rect.size() * 0.5f;
  // Where a ray from the centre leaves the rectangle.
  auto edgePoint = [&](float angle) {
    const Vector2 d(std::cos(angle), std::sin(angle));
    // Distance along the ray to the vertical sides, and below to the horizontal ones; the nearer
    // is the exit. A ray parallel to a pair of sides gets a huge distance so the other pair wins.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return center + d * std::min(tx, ty);
  };
  // Sweep positions (fractions of the turn) at which the boundary turns a corner.
  std::vector<float> stops{0.f};
  const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                 std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
  for (float corner : cornerAngles) {
    // For a square swept clockwise from the top, the upper-right corner gives (45 - 90) * -1 / 360
    // = 0.125 and the upper-left gives -0.125, wrapped to 0.875. With amount 0.5 the stops are 0,
    // 0.125, 0.375 and 0.5, making three triangles.
    float fraction = std::fmod((corner - start) * direction / kTurn, 1.f);
    if (fraction < 0.f) fraction += 1.f;
    if (fraction > 0.f && fraction < amount) stops.push_back(fraction);
  }
  stops.push_back(amount);
  // Corners were added in a fixed angular order, not sweep order, and each neighbouring pair of
  // stops becomes one triangle.
  std::sort(stops.begin(), stops.end());
  for (size_t i = 0; i + 1 < stops.size(); ++i) {
    const Vector2 a = edgePoint(start + direction * stops[i] * kTurn);
    const Vector2 b = edgePoint(start + direction * stops[i + 1] * kTurn);
    out.push_back({center, UvAt(rect, uv, center), color});
    out.push_back({a, UvAt(rect, uv, a), color});
    out.push_back({b, UvAt(rect, uv, b), color});
  }
}

Rect FitAspect(const Rect& rect, Vector2 spriteSize, Vector2 pivot) {
  // A degenerate sprite or rectangle has no usable aspect, so the rectangle comes back unchanged.
  if (spriteSize.x <= 0.f || spriteSize.y <= 0.f || rect.width() <= 0.f || rect.height() <= 0.f) return rect;
  const float spriteAspect = spriteSize.x / spriteSize.y;
  Vector2 size = rect.size();
  // A rectangle wider than the sprite keeps its height, otherwise its width. A square sprite in
  // 200 by 100 becomes 100 by 100, and pivot 0.5 shifts it 50 to the right.
  if (size.x / size.y > spriteAspect)
    size.x = size.y * spriteAspect;
  else
    size.y = size.x / spriteAspect;
  const Vector2 min = rect.min + (rect.size() - size) * pivot;
  return {min, min + size};
}

}  // namespace hs::ImageGeometry
