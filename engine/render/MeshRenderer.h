#pragma once
// A mesh holder (MeshFilter) and the renderer that draws its mesh (MeshRenderer) on the same
// object. Material i draws submesh i; materials past the last submesh draw the last one again.
//
//   object->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube());
//   object->AddComponent<MeshRenderer>()->SetSharedMaterial(metal);

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace hs {

class MeshFilter final : public ComponentT<MeshFilter> {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

  MeshFilter() = default;
  MeshFilter(const MeshFilter& other) : ComponentT(other), mesh_(other.mesh_) {}

 private:
  std::shared_ptr<Mesh> mesh_;
};

class MeshRenderer final : public ComponentT<MeshRenderer, Renderer> {
 public:
  // The mesh of the MeshFilter on this object, or null.
  const Mesh* drawnMesh() const;
  // The mesh bounds through the object's world matrix; a zero box at the object without a mesh.
  Bounds bounds() const override;
};

}  // namespace hs
