#include "engine/geometry/Lathe.h"

#include <cmath>
#include <vector>

#include "engine/render/MeshPrimitives.h"

namespace hs::geometry {
namespace {

void AddFacet(MeshBuilder& b, const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& facing,
              const Vector2 uv[3]) {
  Vector3 n = glm::cross(p1 - p0, p2 - p0);
  const float len = glm::length(n);
  if (!(len > 0.f)) return;
  n /= len;
  if (glm::dot(n, facing) < 0.f) n = -n;
  const uint32_t a = b.AddVertex(p0, n, uv[0]), c = b.AddVertex(p1, n, uv[1]), d = b.AddVertex(p2, n, uv[2]);
  b.AddTriangleFacing(a, c, d, n);
}

}  // namespace

std::shared_ptr<Mesh> Lathe(std::span<const Vector2> profile, const LatheOptions& o, std::string name) {
  const int segments = std::max(o.segments, 3);
  const auto ring = [&](const Vector2& rp, int s) {
    const float angle = (o.phaseDegrees + 360.f * static_cast<float>(s % segments) / segments) * kDeg2Rad;
    return Vector3(std::cos(angle) * rp.x * o.crossSection.x, rp.y,
                   std::sin(angle) * rp.x * o.crossSection.y);
  };
  MeshBuilder b;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    const Vector2 &lo = profile[i], &hi = profile[i + 1];
    for (int s = 0; s < segments; ++s) {
      const Vector3 a = ring(lo, s), c = ring(lo, s + 1), d = ring(hi, s + 1), e = ring(hi, s);
      // Outward: away from the axis at the facet's middle height. A flat step of the profile
      // faces straight up or down, where "away from the axis" says nothing and rounding would
      // pick each facet's side at random: going outwards it is an underside, inwards a top.
      const Vector3 mid = (a + c + d + e) * 0.25f;
      const Vector3 facing =
          lo.y == hi.y ? Vector3(0.f, hi.x > lo.x ? -1.f : 1.f, 0.f) : Vector3(mid.x, 0.f, mid.z);
      const float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
      const Vector2 uvA[3] = {{u0, lo.y}, {u1, lo.y}, {u1, hi.y}},
                    uvB[3] = {{u0, lo.y}, {u1, hi.y}, {u0, hi.y}};
      if (lo.x > 0.f) AddFacet(b, a, c, d, facing, uvA);
      if (hi.x > 0.f || lo.x <= 0.f) AddFacet(b, a, d, e, facing, uvB);
    }
  }
  const auto cap = [&](const Vector2& rp, float facingY) {
    if (!(rp.x > 0.f)) return;
    const Vector3 centre(0.f, rp.y, 0.f), facing(0.f, facingY, 0.f);
    for (int s = 0; s < segments; ++s) {
      const Vector2 uv[3] = {{0.5f, 0.5f}, {0.f, 0.f}, {1.f, 0.f}};
      AddFacet(b, centre, ring(rp, s), ring(rp, s + 1), facing, uv);
    }
  };
  if (!profile.empty()) {
    cap(profile.front(), -1.f);
    cap(profile.back(), 1.f);
  }
  return b.Build(std::move(name));
}

}  // namespace hs::geometry
