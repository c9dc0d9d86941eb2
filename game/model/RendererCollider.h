#pragma once
// Mesh colliders made from what a renderer draws, so physics and rendering stay independent.
//
//   MeshCollider* col = AddMeshColliderFromRenderer(blade, blade->GetComponent<MeshRenderer>());

namespace hs {

class GameObject;
class MeshCollider;
class MeshRenderer;

// A non-convex, solid mesh collider on `target` over every submesh of the renderer's drawn mesh;
// an empty collider when the renderer draws nothing.
MeshCollider* AddMeshColliderFromRenderer(GameObject* target, const MeshRenderer* renderer);

}  // namespace hs
