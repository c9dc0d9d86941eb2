#pragma once
// A collider made of a TriangleMesh. Static and kinematic colliders collide with the triangles
// themselves (a surface: rays report only front faces, so a ray from inside a closed mesh or
// from behind a face passes through). When `convex` is set, or when a dynamic body simulates
// it, the collider is the convex hull of the positions instead (a solid).
//
//   auto* mold = object->AddComponent<MeshCollider>();
//   mold->SetMesh(moldTriangles);          // shared, never copied; see TriangleMesh.h

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/TriangleMesh.h"

namespace hs {

class TriangleTree;

class MeshCollider final : public ComponentT<MeshCollider, Collider> {
 public:
  MeshCollider();
  MeshCollider(const MeshCollider& other);
  ~MeshCollider() override;

  const std::shared_ptr<const TriangleMesh>& sharedMesh() const { return mesh_; }
  // An invalid mesh (an index out of range, a count not a multiple of three) is refused with an
  // error log and leaves the collider empty.
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);
  // Builds the triangle tree now rather than when the collider first joins the world as triangles;
  // copies made from this collider later share it. Convex colliders have none.
  void PrepareTriangleTree();
  bool HasTriangleTree() const;
  bool convex() const { return convex_; }
  void SetConvex(bool value);
  // Above 0, a hull keeps at most this many corners: the mesh's outermost points in as many evenly
  // spread directions, a hull inside the full one that is cheaper to build and to collide.
  int hullPointLimit() const { return hullPointLimit_; }
  void SetHullPointLimit(int limit);

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool solid) override;
  bool TriangleNormal(int index, Vector3& worldNormal) const override;

 private:
  std::unique_ptr<btCollisionShape> BuildHull(const Vector3& scale) const;

  std::shared_ptr<const TriangleMesh> mesh_;
  bool convex_ = false;
  int hullPointLimit_ = 0;
  // The unscaled triangle tree of the mesh, shared by this collider's scaled shapes and by its
  // copies, so a template's copies build it once between them.
  std::shared_ptr<TriangleTree> tree_;
};

}  // namespace hs
