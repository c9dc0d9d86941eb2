/*
 * Builds a solid by raising a 2D outline along y, with optional bevels and recesses in both faces.
 * Extrude checks the whole shape first, then feeds one MeshBuilder: AddBand joins two loops with
 * side quads, AddCap fills a flat loop around its holes, and both place 2D points in the x-z
 * plane. The cap loop is the outline itself unless a bevel replaces it.
 */
#include "engine/geometry/Extrude.h"

#include "engine/geometry/Triangulate.h"

namespace hs::geometry {
namespace {

Vector3 At(const Vector2& p, float y) { return {p.x, y, p.y}; }

// Outward normal of edge ab in the x-z plane for a loop of the given winding.
Vector3 EdgeOutward(const Vector2& a, const Vector2& b, bool counterClockwise) {
  // For a counter-clockwise loop, the edge (0,0) to (1,0) has its inside at +z, and (d.y, -d.x)
  // gives (0,-1), pointing away from it. A zero-length edge yields a zero vector.
  const Vector2 d = b - a;
  const Vector2 n = counterClockwise ? Vector2(d.y, -d.x) : Vector2(-d.y, d.x);
  const float len = glm::length(n);
  return len > 0.f ? Vector3(n.x / len, 0.f, n.y / len) : Vector3(0.f);
}

void AddFlatTriangle(MeshBuilder& builder, const Vector3 p[3], const Vector2 uv[3], const Vector3& facing) {
  Vector3 n = glm::cross(p[1] - p[0], p[2] - p[0]);
  const float len = glm::length(n);
  // A triangle without area has no normal of its own and borrows facing, which must then be
  // non-zero.
  n = len > 0.f ? n / len : glm::normalize(facing);
  if (glm::dot(n, facing) < 0.f) n = -n;
  uint32_t i[3];
  for (int k = 0; k < 3; ++k) i[k] = builder.AddVertex(p[k], n, uv[k]);
  builder.AddTriangleFacing(i[0], i[1], i[2], facing);
}

}  // namespace

Result<void> AddCap(MeshBuilder& builder, std::span<const Vector2> outer, std::span<const Polygon2> holes,
                    float y, bool facingUp, float uvScale) {
  Result<std::vector<uint32_t>> triangles = Triangulate(outer, holes);
  if (!triangles) return Error{triangles.error()};
  // The triangle indices count through the outer loop, then the holes in order, so the points must
  // be joined the same way.
  std::vector<Vector2> points(outer.begin(), outer.end());
  for (const Polygon2& hole : holes) points.insert(points.end(), hole.begin(), hole.end());
  const Vector3 normal(0.f, facingUp ? 1.f : -1.f, 0.f);
  std::vector<uint32_t> vertex(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    vertex[i] = builder.AddVertex(At(points[i], y), normal, points[i] * uvScale);
  const std::vector<uint32_t>& t = *triangles;
  // Triangulate winds counter-clockwise in (x, z), whose front is -y (see Mesh.h); the order is set
  // here rather than measured, since a sliver's measured normal can come out either way.
  for (size_t k = 0; k + 2 < t.size(); k += 3) {
    const uint32_t a = vertex[t[k]], b = vertex[t[k + 1]], c = vertex[t[k + 2]];
    // The triangle (0,0), (1,0), (0,1) has a cross product along -y; swapping two corners turns it
    // up.
    if (facingUp)
      builder.AddTriangle(a, c, b);
    else
      builder.AddTriangle(a, b, c);
  }
  return {};
}

void AddBand(MeshBuilder& builder, std::span<const Vector2> lower, float yLower,
             std::span<const Vector2> upper, float yUpper, bool outward, float tilt, float uvScale) {
  const bool ccw = IsCounterClockwise(lower);
  const size_t n = lower.size();
  float along = 0.f;
  for (size_t i = 0; i < n; ++i) {
    // Point i of one loop is joined to point i of the other, so upper needs at least as many
    // points as lower.
    const size_t j = (i + 1) % n;
    const float length = glm::length(lower[j] - lower[i]);
    Vector3 facing = EdgeOutward(lower[i], lower[j], ccw) * (outward ? 1.f : -1.f);
    // facing only picks the side: 0 for upright walls, 1 or -1 for slopes looking up or down. The
    // normals come from the triangles.
    facing.y = tilt;
    const Vector3 quad[4] = {At(lower[i], yLower), At(lower[j], yLower), At(upper[j], yUpper),
                             At(upper[i], yUpper)};
    const Vector2 uv[4] = {Vector2(along, yLower) * uvScale, Vector2(along + length, yLower) * uvScale,
                           Vector2(along + length, yUpper) * uvScale, Vector2(along, yUpper) * uvScale};
    // Two triangles with their own normals: an inset's corners need not keep the quad planar.
    const Vector3 first[3] = {quad[0], quad[1], quad[2]}, second[3] = {quad[0], quad[2], quad[3]};
    const Vector2 firstUv[3] = {uv[0], uv[1], uv[2]}, secondUv[3] = {uv[0], uv[2], uv[3]};
    AddFlatTriangle(builder, first, firstUv, facing);
    AddFlatTriangle(builder, second, secondUv, facing);
    // Texture u runs along the lower loop without wrapping: around a unit square it reaches 4
    // times uvScale at the closing edge.
    along += length;
  }
}

Result<std::shared_ptr<Mesh>> Extrude(std::span<const Vector2> outline, const ExtrudeOptions& o,
                                      std::string name) {
  const std::string what = "extrude '" + name + "': ";
  if (!IsSimple(outline)) return Error{what + "the outline is not a simple polygon"};
  const float height = o.top - o.bottom;
  if (!(height > 0.f)) return Error{what + "top must be above bottom"};
  // Bevels that exactly meet are allowed: height 1 with bevelHeight 0.5 leaves no wall, and its
  // band is skipped below.
  if (o.bevelHeight < 0.f || o.bevelHeight * 2.f > height)
    return Error{what + "the bevels are taller than the solid"};
  if ((!o.recesses.empty() && !(o.recessDepth > 0.f)) || o.recessDepth * 2.f >= height)
    return Error{what + "the recesses meet in the middle"};

  // A bevel height with neither width nor cap would only split a straight wall, so it counts as
  // none.
  const bool bevelled = o.bevelHeight > 0.f && (o.cap || o.bevelWidth > 0.f);
  Polygon2 cap(outline.begin(), outline.end());
  if (o.cap) {
    if (!bevelled) return Error{what + "a cap of its own needs a bevel height"};
    cap = *o.cap;
    if (cap.size() != outline.size() || !IsSimple(cap) ||
        IsCounterClockwise(cap) != IsCounterClockwise(outline))
      return Error{what + "the cap must be a simple loop of the outline's point count and winding"};
  } else if (bevelled) {
    cap = Inset(outline, o.bevelWidth);
    // An inset that is too wide can cross itself, turn over or leave the outline; each is tested.
    if (!IsSimple(cap) || IsCounterClockwise(cap) != IsCounterClockwise(outline) || !LoopInside(cap, outline))
      return Error{what + "the bevel is wider than the outline allows"};
  }
  for (size_t r = 0; r < o.recesses.size(); ++r) {
    if (!IsSimple(o.recesses[r]) || !LoopInside(o.recesses[r], cap))
      return Error{what + "recess " + std::to_string(r) + " does not fit inside the caps"};
    for (size_t s = 0; s < r; ++s)
      if (!LoopsApart(o.recesses[r], o.recesses[s]))
        return Error{what + "recesses " + std::to_string(s) + " and " + std::to_string(r) + " overlap"};
  }

  MeshBuilder b;
  // From 0 to 1 with a bevelHeight of 0.1, the wall spans 0.1 to 0.9.
  const float wallBottom = bevelled ? o.bottom + o.bevelHeight : o.bottom;
  const float wallTop = bevelled ? o.top - o.bevelHeight : o.top;
  if (wallTop > wallBottom) AddBand(b, outline, wallBottom, outline, wallTop, true, 0.f, o.uvScale);
  if (bevelled) {
    AddBand(b, outline, wallTop, cap, o.top, true, 1.f, o.uvScale);
    AddBand(b, cap, o.bottom, outline, wallBottom, true, -1.f, o.uvScale);
  }
  for (const bool up : {true, false}) {
    const float capY = up ? o.top : o.bottom;
    if (Result<void> r = AddCap(b, cap, o.recesses, capY, up, o.uvScale); !r) return Error{what + r.error()};
    if (o.recesses.empty()) continue;
    const float floorY = up ? o.top - o.recessDepth : o.bottom + o.recessDepth;
    for (const Polygon2& recess : o.recesses) {
      // The recess walls face into the recess, where the solid's outside is.
      if (up)
        AddBand(b, recess, floorY, recess, capY, false, 0.f, o.uvScale);
      else
        AddBand(b, recess, capY, recess, floorY, false, 0.f, o.uvScale);
      // The floor faces the same way as its cap, being seen through the opening.
      if (Result<void> r = AddCap(b, recess, {}, floorY, up, o.uvScale); !r) return Error{what + r.error()};
    }
  }
  return b.Build(std::move(name));
}

}  // namespace hs::geometry
