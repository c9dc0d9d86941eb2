/*
 * Stateless shortcuts that look up the world anew on each call, so results follow whichever scene
 * is active at that moment. The world brings moved static and kinematic colliders up to date
 * before it tests anything.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Assert.h"

namespace hs::Physics {

PhysicsWorld& World() {
  Scene* scene = Scene::Active();
  // Must come before the dereference below.
  HS_ASSERT(scene, "a physics query needs an active scene");
  return scene->System<PhysicsWorld>();
}

bool Raycast(const Ray& ray, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  // The null hit asks for a yes or no only.
  return World().Raycast(ray, nullptr, maxDistance, mask, triggers);
}

bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers) {
  // The world clears the hit before its range check, so a maxDistance of 0 still resets it.
  return World().Raycast(ray, &hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
  return World().RaycastAll(ray, maxDistance, mask, triggers);
}

std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                      float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  // Colliders touching the start sphere come first, at distance 0 with the normal against the
  // sweep, even when maxDistance is 0.
  return World().SphereCastAll(origin, radius, direction, maxDistance, mask, triggers);
}

std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                      QueryTriggerInteraction triggers) {
  // The sweep normalizes the direction, and a zero one becomes +Z.
  return World().SphereCastAll(ray.origin, radius, ray.direction, maxDistance, mask, triggers);
}

std::optional<RaycastHit> SphereCastAny(const Vector3& origin, float radius, const Vector3& direction,
                                        float maxDistance, LayerMask mask, const HitPredicate& accept,
                                        QueryTriggerInteraction triggers) {
  // Takes the first hit accepted in Bullet's order, not necessarily the nearest. The predicate
  // runs inside Bullet's traversal, so it must not add or remove colliders.
  return World().SphereCastAny(origin, radius, direction, maxDistance, mask, accept, triggers);
}

bool CheckSphere(const Vector3& center, float radius, LayerMask mask, QueryTriggerInteraction triggers) {
  // Costs a full OverlapSphere, since the world gathers every overlap before testing for none.
  return World().CheckSphere(center, radius, mask, triggers);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                     QueryTriggerInteraction triggers) {
  return World().OverlapSphere(center, radius, mask, triggers);
}

std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& orientation, LayerMask mask,
                                  QueryTriggerInteraction triggers) {
  // Half extents of (1, 1, 1) span 2 units a side.
  return World().OverlapBox(center, halfExtents, orientation, mask, triggers);
}

}  // namespace hs::Physics
