#pragma once
// Internal glue between our math types and Bullet's, and the shape facts the queries need.
// Not part of the public physics API; include only from engine/physics sources.

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/math/MathTypes.h"

namespace hs::bullet {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// A box whose rounded collision margin stays small next to its size: Bullet's default 0.04 would
// swallow the small boxes the game uses (lumps, thin bars).
std::unique_ptr<btBoxShape> MakeBoxShape(const Vector3& halfExtents);

// True when `point` lies strictly inside the convex solid `shape` placed at `pose`. Surfaces
// (triangle meshes) have no inside and answer false.
bool StartsInside(const btCollisionShape& shape, const btTransform& pose, const btVector3& point);

}  // namespace hs::bullet
