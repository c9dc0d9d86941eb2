#pragma once
// Checks of closed meshes for tests: watertight by position (faces own their vertices for flat
// shading, so edges are matched by where their ends are, not by index), fronts outside, volume.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Mesh.h"

namespace hs::testing {

using PointKey = std::tuple<float, float, float>;
inline PointKey KeyOf(const Vector3& p) { return {p.x, p.y, p.z}; }

// Every directed edge a->b of a submesh set must be met by exactly one b->a: each edge is shared by
// exactly two triangles and both wind consistently. Returns a description of the first fault.
inline std::string ClosedFault(const Mesh& mesh, std::vector<int> subMeshes = {}) {
  if (subMeshes.empty())
    for (int s = 0; s < mesh.subMeshCount(); ++s) subMeshes.push_back(s);
  std::map<std::pair<PointKey, PointKey>, int> directed;
  const auto& v = mesh.vertices();
  for (int s : subMeshes) {
    const auto& idx = mesh.GetTriangles(s);
    for (size_t k = 0; k + 2 < idx.size(); k += 3)
      for (int e = 0; e < 3; ++e) {
        const PointKey a = KeyOf(v[idx[k + e]]), b = KeyOf(v[idx[k + (e + 1) % 3]]);
        if (a == b) continue;  // a degenerate corner adds no edge
        ++directed[{a, b}];
      }
  }
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    const int reverse = back == directed.end() ? 0 : back->second;
    if (count != 1 || reverse != 1) {
      const auto& [x, y, z] = edge.first;
      return "edge from (" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) +
             ") used " + std::to_string(count) + " times forward, " + std::to_string(reverse) + " back";
    }
  }
  return {};
}

// Signed volume by the divergence theorem: positive when the fronts face outward.
inline double SignedVolume(const Mesh& mesh) {
  double volume = 0.0;
  for (int k = 0; k < mesh.triangleCount(); ++k) {
    const Triangle t = mesh.GetTriangle(k);
    volume += glm::dot(glm::dvec3(t.a), glm::cross(glm::dvec3(t.b), glm::dvec3(t.c))) / 6.0;
  }
  return volume;
}

// Each vertex normal points the way its triangle's front does.
inline int NormalsAgainstFronts(const Mesh& mesh) {
  int wrong = 0;
  const auto& n = mesh.normals();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const auto& idx = mesh.GetTriangles(s);
    for (size_t k = 0; k + 2 < idx.size(); k += 3) {
      const Triangle t{mesh.vertices()[idx[k]], mesh.vertices()[idx[k + 1]], mesh.vertices()[idx[k + 2]]};
      const Vector3 front = glm::cross(t.b - t.a, t.c - t.a);
      if (glm::length(front) < 1e-9f) continue;
      for (int e = 0; e < 3; ++e)
        if (glm::dot(n[idx[k + e]], front) <= 0.f) ++wrong;
    }
  }
  return wrong;
}

}  // namespace hs::testing
