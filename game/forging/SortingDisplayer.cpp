/*
 * Gives a fill bar its colours and a bare copy of an ore to stand on it, then eases the bar's
 * shader fill towards fillComplete every frame. The owner only has to write that field.
 */
#include "game/forging/SortingDisplayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/model/Ore.h"

namespace hs {

void SortingDisplayer::InitializeSortingDisplayer(const Ore* oreTemplate, const Color& completeColor,
                                                  const Color& incompleteColor) {
  if (oreTemplate) {
    GameObject* model = Instantiate(oreTemplate->gameObject(), transform());
    model->SetActive(true);
    model->transform()->SetLocalPosition(kModelLift);
    model->transform()->SetLocalScale(model->transform()->localScale() * kModelScale);
    // The Ore component switches off the copy's physics and colours its metal, so it is destroyed
    // only after both are done.
    if (Ore* ore = model->GetComponent<Ore>()) {
      ore->SetPhysics(false);
      ore->SetMetalColor(completeColor);
      if (GameObject* shine = ore->shineEffect ? ore->shineEffect->gameObject() : nullptr)
        shine->SetActive(false);
      DestroyImmediate(ore);
    }
    if (Rigidbody* rb = model->GetComponent<Rigidbody>()) DestroyImmediate(rb);
    if (Collider* col = model->GetComponent<Collider>()) DestroyImmediate(col);
  }
  if (Renderer* rend = GetComponent<Renderer>()) {
    const std::shared_ptr<Material> mat = rend->material();
    mat->SetColor("_CompleteColor", completeColor * kBarShade);
    mat->SetColor("_InCompleteColor", incompleteColor * kBarShade);
  }
}

void SortingDisplayer::Update() {
  if (Renderer* rend = GetComponent<Renderer>()) {
    const std::shared_ptr<Material> mat = rend->material();
    // The current fill is read back from the material, so the bar needs no state of its own.
    // Towards a target of 1 it goes 0, 0.125, 0.234, slowing as it closes in.
    mat->SetFloat("_FillPerone", Lerp(mat->GetFloat("_FillPerone"), fillComplete, kFillFollow));
  }
}

}  // namespace hs
