#pragma once
// Simple meshes centred on the origin, with normals and uv, front faces outward. The content's
// procedural models build on MeshBuilder; tests and demos use the shapes directly.
//
//   auto box = MeshPrimitives::Cube({1, 2, 1});
//   MeshBuilder b;  b.AddVertex(p, n, uv);  ...  b.AddTriangleFacing(0, 1, 2, outward);

#include <memory>

#include "engine/render/Mesh.h"

namespace hs {

class MeshBuilder {
 public:
  uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                     const Color& color = Color::White());
  // Corners as given: clockwise seen from the front.
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Orders the corners so that the triangle's front faces `facing`.
  void AddTriangleFacing(uint32_t a, uint32_t b, uint32_t c, const Vector3& facing);
  // A quad p0 p1 p2 p3 (in order around its edge) with one flat normal.
  void AddQuad(const Vector3 p[4], const Vector3& normal, const Vector2 uv[4],
               const Color& color = Color::White());
  std::shared_ptr<Mesh> Build(std::string name) const;

 private:
  std::vector<Vector3> positions_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_;
};

namespace MeshPrimitives {
std::shared_ptr<Mesh> Cube(const Vector3& size = Vector3(1.f));
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.f, int segments = 24);
// An open vessel standing on y = -height/2: outer and inner walls, a rim, a floor `thickness`
// thick. Bowls, pots and pans.
std::shared_ptr<Mesh> Bowl(float outerRadius, float innerRadius, float height, float thickness,
                           int segments = 32);
// Flat in x-z, facing +y; uv (0,0) at (-x, -z).
std::shared_ptr<Mesh> Plane(const Vector2& size = Vector2(1.f));
// Flat in x-y, facing -z (towards a default camera); uv (0,0) at the lower left.
std::shared_ptr<Mesh> Quad(const Vector2& size = Vector2(1.f));
}  // namespace MeshPrimitives

}  // namespace hs
