/*
 * Builds colliders from the mesh an object draws. Each Add function first asks DrawnMesh for that
 * mesh and returns null if there is none, before any component is added. The sphere and box are
 * fitted to the mesh bounds, while the mesh collider gets its own copy of the triangles.
 */
#include "engine/meshcollider/RendererColliders.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

// Returns a non-owning pointer, or logs an error prefixed with `what` and returns null when the
// filter, the mesh or its triangles are absent.
const Mesh* DrawnMesh(GameObject& object, const char* what) {
  const MeshFilter* filter = object.GetComponent<MeshFilter>();
  const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
  if (!mesh || mesh->triangleCount() == 0) {
    Log::Error(what, ": '", object.name(), "' draws no mesh with triangles; no collider added");
    return nullptr;
  }
  return mesh;
}

}  // namespace

std::shared_ptr<TriangleMesh> ToTriangleMesh(const Mesh& mesh) {
  auto out = std::make_shared<TriangleMesh>();
  out->positions = mesh.vertices();
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    // Indices are appended unshifted because every submesh indexes the one vertex list copied
    // above.
    const std::vector<uint32_t>& indices = mesh.GetTriangles(s);
    out->indices.insert(out->indices.end(), indices.begin(), indices.end());
  }
  return out;
}

MeshCollider* AddMeshColliderFromRenderer(GameObject& object, bool convex) {
  const Mesh* mesh = DrawnMesh(object, "mesh collider");
  if (!mesh) return nullptr;
  auto* collider = object.AddComponent<MeshCollider>();
  collider->SetConvex(convex);
  collider->SetMesh(ToTriangleMesh(*mesh));
  return collider;
}

SphereCollider* AddSphereColliderFromBounds(GameObject& object) {
  const Mesh* mesh = DrawnMesh(object, "sphere collider");
  if (!mesh) return nullptr;
  const Bounds& b = mesh->bounds();
  auto* collider = object.AddComponent<SphereCollider>();
  collider->SetCenter(b.center);
  // The largest half extent reaches the box's faces, not its corners: extents (1, 1, 1) give
  // radius 1, while the corners lie about 1.73 from the centre.
  collider->SetRadius(std::max({b.extents.x, b.extents.y, b.extents.z}));
  return collider;
}

BoxCollider* AddBoxColliderFromBounds(GameObject& object) {
  const Mesh* mesh = DrawnMesh(object, "box collider");
  if (!mesh) return nullptr;
  const Bounds& b = mesh->bounds();
  auto* collider = object.AddComponent<BoxCollider>();
  collider->SetCenter(b.center);
  collider->SetSize(b.size());
  return collider;
}

}  // namespace hs
