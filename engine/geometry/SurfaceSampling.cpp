/*
 * Scatters points over a mesh by building a running sum of triangle areas, then searching it once
 * per point.
 */
#include "engine/geometry/SurfaceSampling.h"

#include <algorithm>

namespace hs::geometry {

std::vector<Vector3> SampleSurface(const Mesh& mesh, int count, const std::function<float()>& uniform01) {
  const int triangleCount = mesh.triangleCount();
  std::vector<Triangle> triangles;
  std::vector<double> runningArea;
  triangles.reserve(static_cast<size_t>(triangleCount));
  runningArea.reserve(static_cast<size_t>(triangleCount));
  double total = 0.0;
  for (int k = 0; k < triangleCount; ++k) {
    const Triangle t = mesh.GetTriangle(k);
    total += 0.5 * glm::length(glm::cross(t.b - t.a, t.c - t.a));
    triangles.push_back(t);
    runningArea.push_back(total);
  }
  std::vector<Vector3> points;
  // Written as a negation so that a NaN total also returns empty.
  if (triangleCount == 0 || !(total > 0.0)) return points;
  points.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    const double target = static_cast<double>(uniform01()) * total;
    // With areas 1 and 3 the sums are 1 and 4, so a draw of 0.5 gives target 2 and picks the
    // second triangle.
    const auto it = std::lower_bound(runningArea.begin(), runningArea.end(), target);
    const size_t k =
        it == runningArea.end() ? runningArea.size() - 1 : static_cast<size_t>(it - runningArea.begin());
    float u = uniform01(), v = uniform01();
    // Folds the far half of the parallelogram back onto the triangle, keeping the density even:
    // (0.75, 0.5) becomes (0.25, 0.5).
    if (u + v >= 1.f) {
      u = 1.f - u;
      v = 1.f - v;
    }
    const Triangle& t = triangles[k];
    points.push_back(t.a + (t.b - t.a) * u + (t.c - t.a) * v);
  }
  return points;
}

}  // namespace hs::geometry
