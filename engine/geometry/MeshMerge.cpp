/*
 * Copies a mesh into another frame, and joins several meshes into one vertex set. Both joins run
 * their parts through one Appender, which grows parallel vertex arrays and returns each part's
 * triangles renumbered for them; they differ in whether those lists stay separate submeshes or are
 * concatenated. Appending must be finished before Build, which moves the arrays into the new mesh.
 */
#include "engine/geometry/MeshMerge.h"

#include <utility>

namespace hs::geometry {
namespace {

template <class T>
std::vector<T> OrDefault(const std::vector<T>& values, size_t count, const T& fallback) {
  // An attribute whose length differs from the vertex count is replaced whole, so the appended
  // arrays stay aligned by index.
  return values.size() == count ? values : std::vector<T>(count, fallback);
}

struct Appender {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;

  std::vector<uint32_t> Append(const Mesh& part) {
    // Taken before the insert: with 4 vertices already held, the part's index 2 becomes 6.
    const uint32_t base = static_cast<uint32_t>(positions.size());
    const size_t n = part.vertices().size();
    positions.insert(positions.end(), part.vertices().begin(), part.vertices().end());
    const auto partNormals = OrDefault(part.normals(), n, Vector3(0.f, 1.f, 0.f));
    const auto partUv = OrDefault(part.uv(), n, Vector2(0.f));
    const auto partColors = OrDefault(part.colors(), n, Color::White());
    normals.insert(normals.end(), partNormals.begin(), partNormals.end());
    uv.insert(uv.end(), partUv.begin(), partUv.end());
    colors.insert(colors.end(), partColors.begin(), partColors.end());
    std::vector<uint32_t> indices;
    for (int s = 0; s < part.subMeshCount(); ++s)
      for (uint32_t i : part.GetTriangles(s)) indices.push_back(base + i);
    return indices;
  }

  std::shared_ptr<Mesh> Build(std::string name, std::vector<std::vector<uint32_t>> subMeshes) {
    auto mesh = Mesh::Create(std::move(name));
    mesh->SetVertices(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetColors(std::move(colors));
    for (size_t s = 0; s < subMeshes.size(); ++s)
      mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    return mesh;
  }
};

}  // namespace

std::shared_ptr<Mesh> Transformed(const Mesh& mesh, const Matrix4& transform, std::string name) {
  auto out = std::make_shared<Mesh>(mesh);
  out->SetName(std::move(name));
  std::vector<Vector3> positions = mesh.vertices();
  // w = 1 lets the translation apply; the resulting w is dropped without a divide.
  for (Vector3& p : positions) p = Vector3(transform * Vector4(p, 1.f));
  out->SetVertices(std::move(positions));
  if (!mesh.normals().empty()) {
    // Scaling x by 2 turns normal (1, 1, 0) into (0.5, 1, 0) before normalizing, still
    // perpendicular to the stretched surface. Needs an invertible transform.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    std::vector<Vector3> normals = mesh.normals();
    for (Vector3& n : normals) n = glm::normalize(normalMatrix * n);
    out->SetNormals(std::move(normals));
  }
  // Scale (-1, 1, 1) has determinant -1, so triangle (0, 1, 2) is stored as (0, 2, 1).
  if (glm::determinant(glm::mat3(transform)) < 0.f) {
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
      std::vector<uint32_t> indices = mesh.GetTriangles(s);
      for (size_t k = 0; k + 2 < indices.size(); k += 3) std::swap(indices[k + 1], indices[k + 2]);
      out->SetTriangles(std::move(indices), s);
    }
  }
  return out;
}

std::shared_ptr<Mesh> MergeAsSubmeshes(std::span<const std::shared_ptr<Mesh>> parts, std::string name) {
  Appender a;
  std::vector<std::vector<uint32_t>> subMeshes;
  // A part without triangles still adds an empty list, so submesh numbers match part positions.
  for (const auto& part : parts) subMeshes.push_back(a.Append(*part));
  return a.Build(std::move(name), std::move(subMeshes));
}

std::shared_ptr<Mesh> Merge(std::span<const std::shared_ptr<Mesh>> parts, std::string name) {
  Appender a;
  std::vector<uint32_t> all;
  for (const auto& part : parts) {
    std::vector<uint32_t> indices = a.Append(*part);
    all.insert(all.end(), indices.begin(), indices.end());
  }
  return a.Build(std::move(name), {std::move(all)});
}

}  // namespace hs::geometry
