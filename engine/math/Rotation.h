#pragma once
// Rotation conventions shared by the engine and the game.
//
// Euler angles are degrees applied about z, then x, then y: q = qY * qX * qZ. Reading them back
// gives each angle in [0, 360). Rz(+90) maps +x to +y. LookRotation maps +z to `forward` and keeps
// +y as close to `up` as it can. Blends take the shortest path and clamp the fraction to [0, 1].

#include "engine/math/MathTypes.h"

namespace hs {

Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
Vector3 EulerAngles(const Quaternion& q);  // each component in [0, 360)

Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

Quaternion Nlerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to [0, 1]
float Angle(const Quaternion& a, const Quaternion& b);                // degrees, in [0, 180]

// Degrees in [0, 360).
float Repeat360(float degrees);

}  // namespace hs
