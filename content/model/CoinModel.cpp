#include "content/model/CoinModel.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Assert.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshPrimitives.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"

namespace hs::content {
namespace {

// A unit coin lying flat (its faces along y); the preview's spawn point stands it up facing the
// camera and scales it.
constexpr float kRadius = 1.f;
constexpr float kThickness = 0.16f;
constexpr float kFaceRadius = 0.74f;
constexpr float kFaceRaise = 0.03f;  // each face's boss stands out of the rim by this much
constexpr int kSegments = 20;

}  // namespace

Result<void> BuildCoinModel(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  HS_ASSERT(resources, "the catalogue's builder makes the ResourceManager first");
  ItemData* coin = resources->itemData_coin.Get();
  if (!coin) return Error{"the catalogue has no coin item to give a model"};
  Transform* t = coin->transform();
  AddMeshObject("Coin Rim", MeshPrimitives::Cylinder(kRadius, kThickness, kSegments), MetalMaterial(0xf2b632),
                Vector3(0.f), t);
  AddMeshObject("Coin Face", MeshPrimitives::Cylinder(kFaceRadius, kThickness + 2.f * kFaceRaise, kSegments),
                MetalMaterial(0xd8961c), Vector3(0.f), t);
  return {};
}

}  // namespace hs::content
