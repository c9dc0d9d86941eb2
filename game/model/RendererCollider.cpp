/*
 * Copies a renderer's drawn geometry into a separate physics mesh and puts it on a new solid
 * collider, which is returned even when there is no mesh to copy.
 */
#include "game/model/RendererCollider.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace hs {

MeshCollider* AddMeshColliderFromRenderer(GameObject* target, const MeshRenderer* renderer) {
  auto* col = target->AddComponent<MeshCollider>();
  col->SetConvex(false);
  col->SetIsTrigger(false);
  const Mesh* mesh = renderer ? renderer->drawnMesh() : nullptr;
  if (!mesh) return col;
  auto triangles = std::make_shared<TriangleMesh>();
  triangles->positions = mesh->vertices();
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    // The submeshes index the same vertex list, so their indices are joined without an offset.
    const std::vector<uint32_t>& indices = mesh->GetTriangles(s);
    triangles->indices.insert(triangles->indices.end(), indices.begin(), indices.end());
  }
  col->SetMesh(std::move(triangles));
  return col;
}

}  // namespace hs
