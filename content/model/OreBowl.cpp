#include "content/model/OreBowl.h"

#include "content/common/SceneBuild.h"
#include "engine/core/Assert.h"
#include "engine/meshcollider/RendererColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/StageManager.h"
#include "game/model/NatureLiquid.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"

namespace hs::content {
namespace {

// The crucible, centred on its origin as the primitive is: the stage's bowl spots are its centre.
constexpr float kBowlOuter = 0.74f, kBowlInner = 0.67f, kBowlHeight = 0.64f, kBowlFloor = 0.07f;

std::shared_ptr<Material> LiquidMaterial(uint32_t body, uint32_t top, float heat) {
  auto mat = Material::Create(ShaderKind::Liquid);
  mat->SetColor(Color::Hex(body));
  mat->SetColor("_TopColor", Color::Hex(top));
  mat->SetFloat("_HeatingPerone", heat);
  return mat;
}

}  // namespace

Result<void> BuildOreBowl(GameBuild& build) {
  HS_ASSERT(build.stage, "the stage's builder runs before the bowl's");
  GameObject* bowl = NewGameObject("Ore Bowl", build.templates);
  auto mesh = MeshPrimitives::Bowl(kBowlOuter, kBowlInner, kBowlHeight, kBowlFloor, 14);
  bowl->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  bowl->AddComponent<MeshRenderer>()->SetSharedMaterial(ToonMaterial(0x8e4a2c));
  AddMeshColliderFromRenderer(*bowl, false);
  // Moved by code: as a kinematic body it sweeps the pieces along as it turns instead of jumping
  // through them from step to step.
  bowl->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* info = bowl->AddComponent<OreBowlInfo>();
  Transform* b = bowl->transform();

  // The surface: a cylinder filling the hollow, cut by the liquid shader at the fill height.
  const float liquidHeight = kBowlHeight - kBowlFloor - 0.04f;
  GameObject* liquidObject =
      AddMeshObject("Liquid", MeshPrimitives::Cylinder(kBowlInner - 0.01f, liquidHeight, 14),
                    LiquidMaterial(0xff7a1a, 0xffd25a, 1.f),
                    {0.f, -kBowlHeight * 0.5f + kBowlFloor + liquidHeight * 0.5f, 0.f}, b);
  auto* liquid = liquidObject->AddComponent<OreBowlLiquid>();
  liquid->meltingMat = LiquidMaterial(0xff7a1a, 0xffd25a, 1.f);
  liquid->waterFillMat = LiquidMaterial(0xff8a24, 0xffe07a, 1.f);
  // Pouring never writes the fill: the poured metal shows the bowl three quarters full.
  liquid->waterFillMat->SetFloat("_FillMinLocalPos", -liquidHeight * 0.5f);
  liquid->waterFillMat->SetFloat("_FillMaxLocalPos", liquidHeight * 0.5f);
  liquid->waterFillMat->SetFloat("_FillPerone", 0.75f);
  liquidObject->AddComponent<NatureLiquid>();
  info->oreBowlLiquid = liquid;

  auto pose = [&](const char* name, Vector3 at, Vector3 euler) {
    GameObject* o = NewGameObject(name, b);
    o->transform()->SetLocalPosition(at);
    o->transform()->SetLocalEulerAngles(euler);
    return o->transform();
  };
  info->liquidTr_notPour =
      pose("Liquid : Resting", liquidObject->transform()->localPosition(), {0.f, 0.f, 0.f});
  // Tipped towards the lip (-x), the surface runs down to it and leans against the turn.
  info->liquidTr_pour =
      pose("Liquid : Pouring", liquidObject->transform()->localPosition() + Vector3(-0.06f, 0.04f, 0.f),
           {0.f, 0.f, -35.f});
  info->bowlWaterGizmo = pose("Water Gizmo", {-kBowlOuter - 0.02f, kBowlHeight * 0.5f, 0.f}, {0.f, 0.f, 0.f});
  build.stage->oreBowlInfoTemplate = bowl;
  return {};
}

}  // namespace hs::content
