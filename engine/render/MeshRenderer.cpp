/*
 * Looks up the object's MeshFilter on each call and stores nothing, so a newly set mesh shows in
 * the bounds at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace hs {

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
