#pragma once
// Colliders made from what an object draws. Physics knows nothing of meshes and rendering nothing
// of colliders; this small library joins the two, so neither includes the other.
//
//   MeshCollider* col = AddMeshColliderFromRenderer(*blade, /*convex=*/false);
//   SphereCollider* s = AddSphereColliderFromBounds(*ore);
//
// Each reads the object's own MeshFilter and works in the object's local space, as its colliders
// do. Without a MeshFilter, or with an empty mesh, they log an error and add nothing (nullptr).

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"

namespace hs {

// Every submesh's triangles, in order, over the mesh's positions.
std::shared_ptr<TriangleMesh> ToTriangleMesh(const Mesh& mesh);

// A mesh collider of the drawn mesh as it is now; a later edit of the mesh needs a new collider
// mesh (MeshCollider::SetMesh(ToTriangleMesh(...))).
MeshCollider* AddMeshColliderFromRenderer(GameObject& object, bool convex);
// Centred on the mesh bounds, radius the largest half extent (it holds the bounds' widest axis).
SphereCollider* AddSphereColliderFromBounds(GameObject& object);
// The mesh bounds as a box.
BoxCollider* AddBoxColliderFromBounds(GameObject& object);

}  // namespace hs
