#pragma once
// Internal: what the physics world keeps on each of its Bullet collision objects, so that contact
// reports and query filters read only Bullet's own (hot) memory.
//   user pointer          the Collider (null for a body without one)
//   userIndex, userIndex2 the collider's ObjectId: index, generation
//   userIndex3            bits 0-15: the contact tracker following the object (0 for none);
//                         bits 16-20: the object's layer
// Bullet's default for userIndex3 is -1: objects that are not ours read as followed by no tracker.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>

namespace hs::bullet {

inline constexpr int kMaxTrackerTag = 0xFFFF;

inline int TrackerTagOf(const btCollisionObject& o) {
  const int v = o.getUserIndex3();
  return v < 0 ? 0 : v & kMaxTrackerTag;
}
inline void SetTrackerTag(btCollisionObject& o, int tag) {
  o.setUserIndex3((std::max(o.getUserIndex3(), 0) & ~kMaxTrackerTag) | tag);
}
inline int LayerOf(const btCollisionObject& o) { return (o.getUserIndex3() >> 16) & 31; }
inline void SetLayer(btCollisionObject& o, int layer) {
  o.setUserIndex3((std::max(o.getUserIndex3(), 0) & kMaxTrackerTag) | (layer & 31) << 16);
}

}  // namespace hs::bullet
