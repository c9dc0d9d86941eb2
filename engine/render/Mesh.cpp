/*
 * Holds the mesh arrays and answers triangle queries from them. Each setter raises version_ to
 * signal changed data. Indices are checked against the vertices present when SetTriangles runs,
 * and GetTriangle relies on that check, so set vertices first and keep enough of them for the
 * stored indices.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace hs {

Vector3 Triangle::Normal() const {
  const Vector3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // Corners that coincide or lie on one line give length 0, and dividing by it would yield NaN.
  return length > 0.f ? n / length : Vector3(0.f);
}

// The cross product's length is the parallelogram's area: corners (0,0,0), (0,0,1), (1,0,0) give
// 1, so the triangle has 0.5.
float Triangle::Area() const { return 0.5f * glm::length(glm::cross(b - a, c - a)); }

// id_ and version_ are not in the list, so they take their initialisers: a fresh id and version 1.
Mesh::Mesh(const Mesh& other)
    : name_(other.name_),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      colors_(other.colors_),
      subMeshes_(other.subMeshes_),
      bounds_(other.bounds_) {}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  ++version_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  ++version_;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
  HS_ASSERT(subMesh >= 0, "negative submesh index");
  if (indices.size() % 3 != 0) {
    Log::Error("Mesh ", name_, ": index count ", indices.size(),
               " is not a multiple of 3; the tail is dropped");
    // Eight indices become 8 - 2 = 6, two whole triangles.
    indices.resize(indices.size() - indices.size() % 3);
  }
  // All indices are checked before anything is stored, so a rejected list leaves the submesh and
  // version_ as they were.
  for (uint32_t index : indices) {
    if (index >= vertices_.size()) {
      // An index past the vertices would read out of bounds on the GPU and in every query.
      Log::Error("Mesh ", name_, ": index ", index, " is past the ", vertices_.size(),
                 " vertices; triangles ignored");
      return;
    }
  }
  if (static_cast<size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(indices);
  ++version_;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  // Static, so the returned reference outlives the call.
  static const std::vector<uint32_t> kEmpty;
  if (subMesh < 0 || static_cast<size_t>(subMesh) >= subMeshes_.size()) return kEmpty;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

int Mesh::triangleCount() const {
  size_t count = 0;
  for (const auto& indices : subMeshes_) count += indices.size() / 3;
  return static_cast<int>(count);
}

Triangle Mesh::GetTriangle(int index) const {
  HS_ASSERT(index >= 0 && index < triangleCount(), "triangle index out of range");
  // i counts indices across the submeshes in order. With lists of 6 and 9 indices, triangle 3
  // starts at i = 9; the first list takes off 6, leaving 3, the second list's second triangle.
  size_t i = static_cast<size_t>(index) * 3;
  for (const auto& indices : subMeshes_) {
    if (i < indices.size())
      return {vertices_[indices[i]], vertices_[indices[i + 1]], vertices_[indices[i + 2]]};
    i -= indices.size();
  }
  return {};
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  bounds_ = Bounds::FromMinMax(lo, hi);
}

}  // namespace hs
