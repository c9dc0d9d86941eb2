/*
 * Gives a filter its private mesh copy on first request, and finds the mesh and world bounds a
 * renderer draws from the filter on its object.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace hs {

std::shared_ptr<Mesh> MeshFilter::mesh() {
  // SetSharedMesh clears owned_, so a newly assigned mesh is copied again.
  if (mesh_ && !owned_) {
    mesh_ = std::make_shared<Mesh>(*mesh_);
    owned_ = true;
  }
  return mesh_;
}

const Mesh* MeshRenderer::drawnMesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
  const Mesh* mesh = drawnMesh();
  if (!mesh) return Bounds(transform()->position(), Vector3(0.f));
  return mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace hs
