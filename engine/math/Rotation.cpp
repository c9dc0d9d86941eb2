#include "engine/math/Rotation.h"

#include <cmath>

namespace hs {

Quaternion Euler(const Vector3& degrees) {
  const Vector3 r = degrees * kDeg2Rad;
  const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
  const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
  const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
  return qy * qx * qz;
}

float Repeat360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0.f) d += 360.f;
  // fmod of a tiny negative number plus 360 rounds to 360 itself.
  return d >= 360.f ? 0.f : d;
}

Vector3 EulerAngles(const Quaternion& q) {
  // R = Ry * Rx * Rz; R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
  // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z) (row, column).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&m](int row, int col) { return m[col][row]; };  // GLM is column-major
  const float sx = Clamp(-at(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999995f) {
    y = std::atan2(at(0, 2), at(2, 2));
    z = std::atan2(at(1, 0), at(1, 1));
  } else {
    // Gimbal lock: z folds into y.
    y = std::atan2(-at(2, 0), at(0, 0));
    z = 0.f;
  }
  return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  const float len = glm::length(axis);
  if (len < 1e-12f) return kIdentityRotation;
  return glm::angleAxis(degrees * kDeg2Rad, axis / len);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const float len = glm::length(forward);
  if (len < 1e-12f) return kIdentityRotation;
  const Vector3 z = forward / len;
  Vector3 x = glm::cross(up, z);
  if (glm::length(x) < 1e-6f) {
    // Forward parallel to up: pick any perpendicular.
    x = glm::cross(std::abs(z.y) < 0.99f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), z);
  }
  x = glm::normalize(x);
  const Vector3 y = glm::cross(z, x);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  const float la = glm::length(from), lb = glm::length(to);
  if (la < 1e-12f || lb < 1e-12f) return kIdentityRotation;
  const Vector3 a = from / la, b = to / lb;
  const float d = glm::dot(a, b);
  if (d < -0.999999f) {
    // Opposite: half a turn about any axis perpendicular to `from`.
    Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  const Vector3 c = glm::cross(a, b);
  return glm::normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion target = glm::dot(a, b) < 0.f ? -b : b;
  Quaternion q(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
               a.z + (target.z - a.z) * t);
  const float len = glm::length(q);
  return len < 1e-12f ? b : q / len;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Clamp01(t);
  Quaternion target = glm::dot(a, b) < 0.f ? -b : b;
  const float cosTheta = glm::dot(a, target);
  if (cosTheta > 0.9995f) return Nlerp(a, target, t);
  const float theta = std::acos(Clamp(cosTheta, -1.f, 1.f));
  const float s = std::sin(theta);
  const float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
  return glm::normalize(Quaternion(wa * a.w + wb * target.w, wa * a.x + wb * target.x,
                                   wa * a.y + wb * target.y, wa * a.z + wb * target.z));
}

float Angle(const Quaternion& a, const Quaternion& b) {
  // atan2 of the relative rotation stays precise for tiny angles, where acos of a dot does not.
  const Quaternion q = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return 2.f * std::atan2(glm::length(Vector3(q.x, q.y, q.z)), std::abs(q.w)) * kRad2Deg;
}

}  // namespace hs
