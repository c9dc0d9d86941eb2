#pragma once
// Triangle mesh data on the CPU: positions, normals, uv, colours and one index list per submesh.
// The GL backend uploads it on first draw and again whenever version() changes, so meshes can be
// built and queried in headless runs (physics colliders and surface sampling read triangles).
//
//   auto mesh = Mesh::Create("plate");
//   mesh->SetVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
//   mesh->SetTriangles({0, 1, 2});          // clockwise seen from the front
//   mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
//
// Winding: a triangle's front face is the side from which its corners run clockwise, and its
// normal (b - a) x (c - a) points to that side in our left-handed frame. Back faces are culled.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace hs {

struct Triangle {
  Vector3 a, b, c;
  Vector3 Normal() const;  // unit, zero for a degenerate triangle
  float Area() const;
};

class Mesh {
 public:
  explicit Mesh(std::string name = {}) : name_(std::move(name)) {}
  static std::shared_ptr<Mesh> Create(std::string name = {}) {
    return std::make_shared<Mesh>(std::move(name));
  }
  // A copy is a separate mesh (its own id and GPU copy).
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }

  // Setting vertices recomputes the bounds. Normals, uv and colours may be empty (defaults:
  // up, zero, white) or must match the vertex count.
  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUV(std::vector<Vector2> uv);
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Indices into vertices(), three per triangle. Setting a submesh past the end adds empty ones.
  void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
  const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;

  // All submeshes' triangles, in order, as positions in mesh space.
  int triangleCount() const;
  Triangle GetTriangle(int index) const;

  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();

 private:
  static uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
  }

  std::string name_;
  uint64_t id_ = NextId();
  uint64_t version_ = 1;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<std::vector<uint32_t>> subMeshes_;
  Bounds bounds_;
};

}  // namespace hs
