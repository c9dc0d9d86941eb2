#include "engine/cutting/CutPieces.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

constexpr Vector3 kWorldForward{0.f, 0.f, 1.f};
// A flying piece's hull corners: a round piece's full hull costs more to build in the cut's frame
// and to collide every frame after, and looks no different as the piece tumbles.
constexpr int kPieceHullPoints = 40;

// The target's materials, one per submesh as it draws them, then the cut face's.
std::vector<std::shared_ptr<Material>> PieceMaterials(const MeshRenderer& renderer, int subMeshes,
                                                      const std::shared_ptr<Material>& capMaterial) {
  std::vector<std::shared_ptr<Material>> materials = renderer.sharedMaterials();
  if (materials.empty()) return materials;
  // A renderer with fewer materials than submeshes draws the rest with its last one.
  while (static_cast<int>(materials.size()) < subMeshes) materials.push_back(materials.back());
  materials.resize(static_cast<size_t>(subMeshes));
  materials.push_back(capMaterial ? capMaterial : materials.back());
  return materials;
}

GameObject* MakePiece(const CuttableTarget& target, const MeshRenderer& renderer, std::shared_ptr<Mesh> mesh,
                      int capSubMesh, const char* suffix) {
  GameObject& source = *target.gameObject();
  Transform* from = source.transform();
  GameObject* piece = source.scene()->CreateGameObject(source.name() + suffix, from->parent());
  Transform* to = piece->transform();
  to->SetLocalPosition(from->localPosition());
  to->SetLocalRotation(from->localRotation());
  to->SetLocalScale(from->localScale());
  piece->SetLayer(source.layer());

  piece->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* drawn = piece->AddComponent<MeshRenderer>();
  drawn->SetSharedMaterials(PieceMaterials(renderer, capSubMesh, target.capMaterial));
  drawn->castShadows = renderer.castShadows;
  drawn->receiveShadows = renderer.receiveShadows;
  if (MeshCollider* collider = AddMeshColliderFromRenderer(*piece, target.convexColliders))
    collider->SetHullPointLimit(kPieceHullPoints);
  piece->AddComponent<Rigidbody>();
  piece->AddComponent<CuttableTarget>(target);
  return piece;
}

}  // namespace

std::optional<geometry::SlicePlane> SegmentPlane(const Vector3& start, const Vector3& end) {
  const Vector3 normal = glm::cross(end - start, kWorldForward);
  if (!(glm::length(normal) > 1e-6f)) return std::nullopt;
  return geometry::SlicePlane{start, glm::normalize(normal)};
}

std::vector<GameObject*> CutAlongSegment(CuttableTarget& target, const Vector3& start, const Vector3& end) {
  GameObject& object = *target.gameObject();
  if (!target.IsCuttable()) {
    Log::Warning("cut: '", object.name(), "' is not cuttable now (its target is disabled or hidden)");
    return {};
  }
  const std::optional<geometry::SlicePlane> plane = SegmentPlane(start, end);
  if (!plane) {
    Log::Warning("cut: '", object.name(), "' left whole: the segment is too short or runs along the view");
    return {};
  }
  const MeshFilter* filter = object.GetComponent<MeshFilter>();
  const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
  if (!filter || !filter->sharedMesh() || !renderer) {
    Log::Warning("cut: '", object.name(), "' left whole: it draws no mesh");
    return {};
  }
  // Into the mesh's frame: points by the inverse pose, normals by the transpose of the pose.
  const Transform* t = object.transform();
  const geometry::SlicePlane local{t->InverseTransformPoint(plane->point),
                                   glm::transpose(glm::mat3(t->localToWorldMatrix())) * plane->normal};
  Result<geometry::SlicedMesh> sliced = geometry::SliceMesh(*filter->sharedMesh(), local);
  if (!sliced) {
    Log::Warning("cut: '", object.name(), "' left whole: ", sliced.error());
    return {};
  }
  std::vector<GameObject*> pieces = {
      MakePiece(target, *renderer, sliced->positive, sliced->capSubMesh, " piece A"),
      MakePiece(target, *renderer, sliced->negative, sliced->capSubMesh, " piece B")};
  object.SetActive(false);
  return pieces;
}

}  // namespace hs
