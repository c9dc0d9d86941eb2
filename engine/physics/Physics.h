#pragma once
// Queries on the active scene's physics world, for game code that has no world at hand.
// Each forwards to PhysicsWorld (see there for the contracts).
//
//   RaycastHit hit;
//   if (Physics::Raycast(camera->ScreenPointToRay(pointer), hit, kInfinity, oreMask)) ...
//   for (const RaycastHit& h : Physics::SphereCastAll(p, 0.1f, {0, 1, 0}, 0.8f, dropMask)) ...
//   bool wet = Physics::SphereCastAny(p, 0.1f, {0, 1, 0}, 0.8f, dropMask, LiesStill).has_value();

#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace hs::Physics {

PhysicsWorld& World();  // of Scene::Active(); asserts there is one

bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// On a miss `hit` is cleared (all zero, no collider).
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
             LayerMask mask = kDefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                   LayerMask mask = kDefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                      float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                      LayerMask mask = kDefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::optional<RaycastHit> SphereCastAny(
    const Vector3& origin, float radius, const Vector3& direction, float maxDistance, LayerMask mask,
    const HitPredicate& accept, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(const Vector3& center, float radius, LayerMask mask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask = kAllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& orientation = kIdentityRotation,
                                  LayerMask mask = kAllLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

}  // namespace hs::Physics
