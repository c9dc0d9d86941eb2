/*
 * Finds the next outline point by casting the sides of a horizontal polygon around the current one
 * until a side hits. It keeps no state: the caller passes the returned point and normal into the
 * next call.
 */
#include "game/model/OutlineRoll.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/physics/Physics.h"

namespace hs::OutlineRoll {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kTwoPi = 6.2831855f;

// The unsigned angle between two directions, in degrees.
float AngleDegrees(const Vector3& a, const Vector3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, where acos has no result.
  const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.f, 1.f);
  return std::acos(c) * 57.29578f;
}

}  // namespace

bool RaycastRoll(const Vector3& startPos, const Vector3& normalDirect, float radius, int detailCount,
                 RaycastHit& hit, LayerMask layerMask) {
  // The angle has no sign, so the side comes from the normal's x. A normal of (-1, 0, 0) is 90
  // degrees from +z and puts the first point at -x; for (1, 0, 0) the factor s mirrors it to +x.
  const bool towardPlusZ = normalDirect.x < 0.f;
  const Vector3 reference = towardPlusZ ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 0.f, -1.f);
  const float s = towardPlusZ ? 1.f : -1.f;
  const float theta0 = AngleDegrees(reference, normalDirect) * kDegToRad;
  std::vector<Vector3> circle(static_cast<size_t>(std::max(detailCount, 0)));
  for (int i = 0; i < detailCount; ++i) {
    const float theta = theta0 + (kTwoPi / static_cast<float>(detailCount)) * static_cast<float>(i);
    circle[static_cast<size_t>(i)] = startPos + s * radius * Vector3(-std::sin(theta), 0.f, std::cos(theta));
  }
  for (size_t i = 0; i < circle.size(); ++i) {
    const Vector3& from = circle[i];
    const Vector3& to = circle[(i + 1) % circle.size()];
    const Vector3 chord = to - from;
    const float length = glm::length(chord);
    // A zero radius or a single circle point gives chords without length, which cannot be
    // normalised.
    if (length <= 0.f) continue;
    if (Physics::Raycast(Ray(from, chord / length), hit, length, layerMask)) return true;
  }
  hit = RaycastHit{};
  return false;
}

}  // namespace hs::OutlineRoll
