#include "game/anim/StaticMethodRender.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace hs::StaticMethod {
namespace {

// Gives `to` a filter and renderer that draw what `renderer` and `filter` draw.
MeshRenderer* CopyGraphic(GameObject* to, const MeshRenderer& renderer, const MeshFilter* filter) {
  // The new object gets a MeshFilter even when the source has none; its mesh is then left unset.
  auto* newFilter = to->AddComponent<MeshFilter>();
  if (filter) newFilter->SetSharedMesh(filter->sharedMesh());
  auto* newRenderer = to->AddComponent<MeshRenderer>();
  newRenderer->SetSharedMaterials(renderer.sharedMaterials());
  newRenderer->castShadows = renderer.castShadows;
  newRenderer->receiveShadows = renderer.receiveShadows;
  return newRenderer;
}

}  // namespace

MeshRenderer* ExtractGraphicAsChild(Transform* tr) {
  MeshRenderer* renderer = tr ? tr->GetComponent<MeshRenderer>() : nullptr;
  if (!renderer) {
    Log::Warning("추출할 메쉬렌더러가 없습니다.");
    return nullptr;
  }
  MeshFilter* filter = tr->GetComponent<MeshFilter>();
  GameObject* graphic = NewGameObject("graphic", tr);
  // Cameras cull by layer; a graphic on another layer than its object would vanish from them.
  graphic->SetLayer(tr->gameObject()->layer());
  graphic->transform()->SetLocalPosition(Vector3(0.f));
  graphic->transform()->SetLocalRotation(kIdentityRotation);
  graphic->transform()->SetLocalScale(Vector3(1.f));
  MeshRenderer* moved = CopyGraphic(graphic, *renderer, filter);
  // From here tr has no renderer of its own, which is the state RestoreGraphicAsSelf requires.
  DestroyImmediate(renderer);
  if (filter) DestroyImmediate(filter);
  return moved;
}

MeshRenderer* RestoreGraphicAsSelf(Transform* tr) {
  if (!tr) return nullptr;
  if (tr->GetComponent<MeshRenderer>()) {
    Log::Warning("이미 메쉬렌더러를 가지고있는 transform입니다.");
    return nullptr;
  }
  // The test above has ruled out tr itself, so a renderer found here belongs to a descendant.
  MeshRenderer* found = tr->GetComponentInChildren<MeshRenderer>();
  if (!found) {
    Log::Warning("RestoreGraphicAsSelf: nothing below ", tr->name(), " draws a mesh");
    return nullptr;
  }
  // Fetched while the renderer still exists, because the lookup goes through it. The child's own
  // position, rotation and scale are not carried over to tr.
  MeshFilter* filter = found->GetComponent<MeshFilter>();
  MeshRenderer* restored = CopyGraphic(tr->gameObject(), *found, filter);
  DestroyImmediate(found);
  if (filter) DestroyImmediate(filter);
  return restored;
}

std::shared_ptr<Texture> ToTexture(const std::shared_ptr<Texture>& renderTarget) {
  Scene* scene = Scene::Active();
  if (!renderTarget || !scene) {
    Log::Error("ToTexture: no render target or no scene");
    return nullptr;
  }
  RenderSystem& render = scene->System<RenderSystem>();
  // The target has to be made active before the read, and the previous one is not put back.
  render.SetActiveRenderTarget(renderTarget);
  int width = 0, height = 0;
  std::vector<uint8_t> pixels = render.backend().ReadPixels(renderTarget.get(), width, height);
  // The copy is RGB: alpha carries nothing and reads as opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  return Texture::Create(width, height, std::move(pixels), renderTarget->name() + " (copy)");
}

Vector3 GetRenderCenterPos(const std::vector<Renderer*>& renderers) {
  bool any = false;
  Bounds box;
  for (const Renderer* renderer : renderers) {
    if (!renderer) continue;
    const Bounds b = renderer->bounds();
    if (any) {
      box.Encapsulate(b);
    } else {
      // The first box is taken as it is; growing a default Bounds instead would pull that box into
      // the result. Boxes over x 0..2 and 4..10 join to 0..10 with centre 5, which is not the mean
      // 4 of their centres.
      box = b;
      any = true;
    }
  }
  return any ? box.center : Vector3(0.f);
}

}  // namespace hs::StaticMethod
