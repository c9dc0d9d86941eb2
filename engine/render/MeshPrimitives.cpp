/*
 * Generates simple solids and flat shapes by adding vertices and triangles to a MeshBuilder, which
 * turns them into a Mesh. The shapes never work out winding by hand: they pass an outward
 * direction, and AddTriangleFacing orders the corners to suit. Where two faces meet at a hard edge
 * each has its own vertices, since a vertex carries just one normal.
 */
#include "engine/render/MeshPrimitives.h"

#include <cmath>

namespace hs {

uint32_t MeshBuilder::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                                const Color& color) {
  positions_.push_back(position);
  normals_.push_back(normal);
  uv_.push_back(uv);
  colors_.push_back(color);
  return static_cast<uint32_t>(positions_.size() - 1);
}

void MeshBuilder::AddTriangleFacing(uint32_t a, uint32_t b, uint32_t c, const Vector3& facing) {
  const Vector3 n = glm::cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
  // Swapping two corners reverses the front. For (0,0,0), (1,0,0), (0,0,1) the cross product is
  // (0,-1,0); facing up gives a dot of -1, so b and c are swapped. A dot of 0, as for a triangle
  // without area, keeps the given order.
  if (glm::dot(n, facing) < 0.f) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const Vector3 p[4], const Vector3& normal, const Vector2 uv[4],
                          const Color& color) {
  uint32_t i[4];
  for (int k = 0; k < 4; ++k) i[k] = AddVertex(p[k], normal, uv[k], color);
  // The quad is split along the diagonal p0 to p2, which is why its corners must run round the
  // edge. The same normal lights the quad and picks its front.
  AddTriangleFacing(i[0], i[1], i[2], normal);
  AddTriangleFacing(i[0], i[2], i[3], normal);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = Mesh::Create(std::move(name));
  // Vertices must be set before triangles, or SetTriangles would reject the indices. The builder's
  // arrays are copied, so it can be added to and built again.
  mesh->SetVertices(positions_);
  mesh->SetNormals(normals_);
  mesh->SetUV(uv_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(indices_);
  return mesh;
}

namespace MeshPrimitives {

std::shared_ptr<Mesh> Cube(const Vector3& size) {
  MeshBuilder b;
  const Vector3 h = size * 0.5f;
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.f, 1.f}) {
      Vector3 n(0.f);
      n[axis] = sign;
      // The other two axes follow in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x). Six
      // faces of four vertices make 24, with flat normals on each side.
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vector3 p[4];
      // The sign pairs walk round the face, (-,-), (+,-), (+,+), (-,+), in step with the uv
      // corners.
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        p[k][axis] = sign * h[axis];
        p[k][u] = su[k] * h[u];
        p[k][v] = sv[k] * h[v];
      }
      b.AddQuad(p, n, uv);
    }
  }
  return b.Build("Cube");
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
  MeshBuilder b;
  constexpr float kPi = 3.14159265f;
  // Rings run from the bottom pole (theta 0, y = -radius) to the top. Both loops include their end
  // value, so the last column repeats the first one's positions with u = 1 instead of 0; sharing
  // them would squeeze the whole texture back into the last strip. segments and rings are divisors
  // and must be positive.
  for (int r = 0; r <= rings; ++r) {
    const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
    for (int s = 0; s <= segments; ++s) {
      const float phi = 2.f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      const Vector3 n(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      b.AddVertex(n * radius, n, {static_cast<float>(s) / segments, static_cast<float>(r) / rings});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // i0 and i1 lie on the lower ring, i2 and i3 straight above them. With 24 segments a row has
      // 25 vertices, so r = 1, s = 0 gives 25, 26, 50 and 51.
      const uint32_t i0 = r * row + s, i1 = i0 + 1, i2 = i0 + row, i3 = i2 + 1;
      // The half steps give the direction through the middle of the cell, used only to orient its
      // triangles.
      const float theta = kPi * (static_cast<float>(r) + 0.5f) / static_cast<float>(rings);
      const float phi = 2.f * kPi * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
      const Vector3 out(std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi));
      // In the bottom row i0 and i1 meet at the pole, and in the top row i2 and i3 do, so one
      // triangle of each such cell has no area and is left out. The default sphere has 24 * 16 * 2
      // - 48 = 720 triangles.
      if (r != 0) b.AddTriangleFacing(i0, i1, i3, out);
      if (r + 1 != static_cast<uint32_t>(rings)) b.AddTriangleFacing(i0, i3, i2, out);
    }
  }
  return b.Build("Sphere");
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
  MeshBuilder b;
  constexpr float kPi = 3.14159265f;
  const float h = height * 0.5f;
  // Each segment adds its own wall quad and two cap wedges, 4 + 2 * 3 = 10 vertices. Neighbouring
  // walls repeat the same radial normals along their common edge, so the side still shades as
  // round.
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2.f * kPi * static_cast<float>(s) / segments,
                a1 = 2.f * kPi * static_cast<float>(s + 1) / segments;
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
    const uint32_t i0 = b.AddVertex(d0 * radius + Vector3(0, -h, 0), d0, {u0, 0});
    const uint32_t i1 = b.AddVertex(d1 * radius + Vector3(0, -h, 0), d1, {u1, 0});
    const uint32_t i2 = b.AddVertex(d1 * radius + Vector3(0, h, 0), d1, {u1, 1});
    const uint32_t i3 = b.AddVertex(d0 * radius + Vector3(0, h, 0), d0, {u0, 1});
    // This is the direction through the middle of the segment. It needs at least 3 segments: with
    // 2, d0 and d1 are opposite and their sum vanishes.
    const Vector3 out = glm::normalize(d0 + d1);
    b.AddTriangleFacing(i0, i1, i2, out);
    b.AddTriangleFacing(i0, i2, i3, out);
    for (float sign : {-1.f, 1.f}) {
      const Vector3 n(0, sign, 0);
      const uint32_t c = b.AddVertex({0, sign * h, 0}, n, {0.5f, 0.5f});
      // Cap uv maps the unit circle into the texture square: d0 = (1,0,0) lands at (1, 0.5), and
      // the centre at (0.5, 0.5).
      const uint32_t e0 =
          b.AddVertex(d0 * radius + Vector3(0, sign * h, 0), n, Vector2(0.5f) + Vector2(d0.x, d0.z) * 0.5f);
      const uint32_t e1 =
          b.AddVertex(d1 * radius + Vector3(0, sign * h, 0), n, Vector2(0.5f) + Vector2(d1.x, d1.z) * 0.5f);
      b.AddTriangleFacing(c, e0, e1, n);
    }
  }
  return b.Build("Cylinder");
}

std::shared_ptr<Mesh> Bowl(float outerRadius, float innerRadius, float height, float thickness,
                           int segments) {
  MeshBuilder b;
  constexpr float kPi = 3.14159265f;
  // Height 1 and thickness 0.1 give bottom -0.5, floor -0.4 and top 0.5. The inner wall starts at
  // floor, the outer one at bottom.
  const float bottom = -height * 0.5f, top = height * 0.5f, floor = bottom + thickness;
  for (int s = 0; s < segments; ++s) {
    const float a0 = 2.f * kPi * static_cast<float>(s) / segments,
                a1 = 2.f * kPi * static_cast<float>(s + 1) / segments;
    const Vector3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    const float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
    // sign turns both the normals and the facing, so -1 makes a wall that looks in towards the
    // axis.
    const auto wall = [&](float radius, float y0, float y1, float sign) {
      const uint32_t i0 = b.AddVertex(d0 * radius + Vector3(0, y0, 0), d0 * sign, {u0, 0});
      const uint32_t i1 = b.AddVertex(d1 * radius + Vector3(0, y0, 0), d1 * sign, {u1, 0});
      const uint32_t i2 = b.AddVertex(d1 * radius + Vector3(0, y1, 0), d1 * sign, {u1, 1});
      const uint32_t i3 = b.AddVertex(d0 * radius + Vector3(0, y1, 0), d0 * sign, {u0, 1});
      const Vector3 facing = glm::normalize(d0 + d1) * sign;
      b.AddTriangleFacing(i0, i1, i2, facing);
      b.AddTriangleFacing(i0, i2, i3, facing);
    };
    wall(outerRadius, bottom, top, 1.f);
    wall(innerRadius, floor, top, -1.f);
    const auto ring = [&](float r0, float r1, float y, const Vector3& n) {
      const uint32_t i0 = b.AddVertex(d0 * r0 + Vector3(0, y, 0), n, {u0, 0});
      const uint32_t i1 = b.AddVertex(d1 * r0 + Vector3(0, y, 0), n, {u1, 0});
      const uint32_t i2 = b.AddVertex(d1 * r1 + Vector3(0, y, 0), n, {u1, 1});
      const uint32_t i3 = b.AddVertex(d0 * r1 + Vector3(0, y, 0), n, {u0, 1});
      if (r0 > 0.f) b.AddTriangleFacing(i0, i1, i2, n);  // at the centre the quad is one triangle
      b.AddTriangleFacing(i0, i2, i3, n);
    };
    ring(innerRadius, outerRadius, top, {0, 1, 0});
    // These two discs are the inside floor, seen from above, and the underside, seen from below.
    ring(0.f, innerRadius, floor, {0, 1, 0});
    ring(0.f, outerRadius, bottom, {0, -1, 0});
  }
  return b.Build("Bowl");
}

std::shared_ptr<Mesh> Plane(const Vector2& size) {
  MeshBuilder b;
  const Vector2 h = size * 0.5f;
  const Vector3 p[4] = {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // In this corner order a unit plane gives (1,0,0) x (1,0,1) = (0,-1,0), so AddQuad swaps both
  // triangles to face +y.
  b.AddQuad(p, {0, 1, 0}, uv);
  return b.Build("Plane");
}

std::shared_ptr<Mesh> Quad(const Vector2& size) {
  MeshBuilder b;
  const Vector2 h = size * 0.5f;
  const Vector3 p[4] = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
  const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  b.AddQuad(p, {0, 0, -1}, uv);
  return b.Build("Quad");
}

}  // namespace MeshPrimitives
}  // namespace hs
