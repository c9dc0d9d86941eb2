#pragma once
// Layers and layer masks. An object's layer is an index 0..31 (GameObject::layer()); a mask has
// bit `1u << layer` set for each layer it names. Queries take a mask; colliders take their layer
// from their object at the moment of the query, so changing the layer takes effect at once.
//
//   LayerMask oreMask = LayerBit(9);
//   if (Physics::Raycast(ray, hit, kInfinity, oreMask)) ...

#include <cstdint>
#include <limits>

namespace hs {

using LayerMask = uint32_t;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What a query hits when it names no mask: everything but the ignore-raycast layer.
inline constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

constexpr LayerMask LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
constexpr bool MaskHasLayer(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

// Whether a query reports trigger colliders. UseGlobal follows PhysicsWorld::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace hs
