/*
 * Builds a sword template from its model pieces, either by a full bake that traces the answer line
 * or from stored results. Both routes clear the children, copy the blade, mold and cutting part,
 * then attach a tracer to the cutting part, which must therefore exist before the line does. A
 * deferred load holds back the second route until EnsureLoaded, and meanwhile the answer-line
 * check reads a stored flag. The paired ore and handle are looked up by index at each call.
 */
#include "game/model/SwordSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "game/anim/StaticMethod.h"
#include "game/common/GameFlow.h"
#include "game/common/LayerManager.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"
#include "game/model/BladeCuttingPart.h"
#include "game/model/BladeHandle.h"
#include "game/model/BladeMold.h"
#include "game/model/Ore.h"
#include "game/model/SimpleOutlineMaker.h"

namespace hs {
namespace {

template <class T>
T* PairedItem(const ItemList* list, int uniqueIndex) {
  const ItemData* item = list ? list->GetItemData(uniqueIndex) : nullptr;
  return item ? item->GetComponent<T>() : nullptr;
}

std::string ObjectName(const Component* component) {
  return component ? component->gameObject()->name() : "";
}

}  // namespace

const ItemData* SwordSet::OwnItemData() const { return GetComponent<ItemData>(); }

bool SwordSet::IsAnswerLineEmpty() const {
  // No tracer exists before the load runs, so the live check below would report the line as empty;
  // the flag stored with the bake answers instead.
  if (deferredLoad_) return deferredLoad_->answerLineEmpty;
  const LineRenderer* line = LineRendOnMold_answer();
  return !line || line->positionCount() == 0;
}

bool SwordSet::IsSpecial() const {
  const ItemData* item = OwnItemData();
  return item && item->itemGrade == ItemGrade::Special;
}

bool SwordSet::IsBonus() const {
  const ItemData* item = OwnItemData();
  return item && item->itemGrade == ItemGrade::Bonus;
}

Ore* SwordSet::PairedOre() const {
  const ResourceManager* resources = ResourceManager::Instance();
  return resources ? PairedItem<Ore>(&resources->itemList_ore, pairedOreUniqueIndex) : nullptr;
}

std::string SwordSet::PairedOreName() const { return ObjectName(PairedOre()); }

BladeHandle* SwordSet::PairedBladeHandle() const {
  const ResourceManager* resources = ResourceManager::Instance();
  return resources ? PairedItem<BladeHandle>(&resources->itemList_bladeHandle, pairedBladeHandleUniqueIndex)
                   : nullptr;
}

std::string SwordSet::PairedBladeHandleName() const { return ObjectName(PairedBladeHandle()); }

LineRenderer* SwordSet::LineRendOnMold_answer() const {
  const SimpleOutlineMaker* tracer = nowSimpleOutlineMaker.Get();
  return tracer ? tracer->nowLine.Get() : nullptr;
}

// An item with unique index 12 gives "SwordSet_12"; without ItemData the index falls back to 0.
void SwordSet::NameAsBaked() {
  const ItemData* item = OwnItemData();
  gameObject()->SetName(kBakedNamePrefix + std::to_string(item ? item->uniqueIndex : 0));
}

void SwordSet::PrepareForBake() {
  NameAsBaked();
  StaticMethod::DestroyImmediateAllChildren(transform());
}

// A missing model is logged and replaced by an empty child object, so callers can add their
// component to the result without a null check.
GameObject* SwordSet::CopyPiece(const GameObject* model) {
  if (!model) {
    Log::Error("sword set " + gameObject()->name() + ": a model template is missing");
    return NewGameObject("missing model", transform());
  }
  GameObject* copy = Instantiate(model, transform());
  copy->SetActive(true);  // model templates are kept inactive
  return copy;
}

void SwordSet::BakeSwordSet() {
  PrepareForBake();
  BakeBlade();
  BakeBladeMold();
  BakeCuttingPart();
  BakeAnswerLine();
}

void SwordSet::BakeBlade() {
  // Matters when this step is run on its own to redo one piece; BakeSwordSet has already cleared
  // the children by now.
  if (Blade* old = blade.Get()) DestroyImmediate(old->gameObject());
  blade = CopyPiece(bladeFBX.Get())->AddComponent<Blade>();
  blade->BakeBlade();
}

void SwordSet::BakeBladeMold() {
  if (BladeMold* old = bladeMold.Get()) DestroyImmediate(old->gameObject());
  GameObject* piece = CopyPiece(bladeMoldFBX.Get());
  bladeMold = piece->AddComponent<BladeMold>();
  const ResourceManager* resources = ResourceManager::Instance();
  // Without a renderer or a resource manager the piece keeps the materials it was copied with.
  if (auto* rend = piece->GetComponentInChildren<MeshRenderer>(true); rend && resources)
    rend->SetSharedMaterials({resources->mat_swordInside, resources->mat_swordOutside});
  bladeMold->BakeBladeMold();
}

void SwordSet::BakeCuttingPart() {
  if (BladeCuttingPart* old = bladeCuttingPart.Get()) DestroyImmediate(old->gameObject());
  GameObject* piece = CopyPiece(bladeCuttingPartFBX.Get());
  bladeCuttingPart = piece->AddComponent<BladeCuttingPart>();
  const ResourceManager* resources = ResourceManager::Instance();
  if (auto* rend = piece->GetComponentInChildren<MeshRenderer>(true); rend && resources)
    rend->SetSharedMaterials({resources->mat_swordOutside});
  bladeCuttingPart->BakeBladeCuttingPart();
}

// Replaces the tracer and hands back a configured one that has not traced yet, so the caller
// chooses between MakeOutline and RestoreOutline. Returns null when there is no cutting part to
// carry it.
SimpleOutlineMaker* SwordSet::NewTracer() {
  if (SimpleOutlineMaker* old = nowSimpleOutlineMaker.Get()) {
    // The polyline is an object of its own, so destroying just the tracer component would leave
    // the old line under the cutting part.
    if (LineRenderer* line = old->nowLine.Get()) DestroyImmediate(line->gameObject());
    DestroyImmediate(old);
  }
  // With no LayerManager the mask keeps its current value, which starts as all layers.
  if (LayerManager* layers = LayerManager::Instance())
    lineRendDetectLayerMask = layers->bladeCuttingPartLayerMask;
  BladeCuttingPart* part = bladeCuttingPart.Get();
  if (!part) {
    Log::Error("sword set " + gameObject()->name() + ": no cutting part to trace");
    return nullptr;
  }
  auto* tracer = part->gameObject()->AddComponent<SimpleOutlineMaker>();
  nowSimpleOutlineMaker = tracer;
  const ResourceManager* resources = ResourceManager::Instance();
  tracer->defaultMat = resources ? resources->mat_swordAnswer : nullptr;
  // Slices at mid-height of the part's world bounds: a part spanning 0.1 to 0.3 is traced at 0.2.
  tracer->rayStartHeight = tracer->HeightCenter();
  tracer->lineWidth = lineWidth;
  tracer->targetLayerMask = lineRendDetectLayerMask;
  tracer->raycastRollCount = raycastRollCount;
  tracer->lineRendLocalPosY = answerLineRendHeight;
  return tracer;
}

void SwordSet::BakeAnswerLine() {
  if (SimpleOutlineMaker* tracer = NewTracer()) tracer->MakeOutline();
}

// Only the blade and the line take stored data. The mold and cutting part repeat their bake steps,
// since SwordSetBakeData carries nothing for them, and the cutting part comes before the tracer
// that sits on it.
void SwordSet::LoadBakedSwordSet(const SwordSetBakeData& baked) {
  PrepareForBake();
  if (Blade* old = blade.Get()) DestroyImmediate(old->gameObject());
  blade = CopyPiece(bladeFBX.Get())->AddComponent<Blade>();
  blade->LoadBakedBlade(baked.blade);
  BakeBladeMold();
  BakeCuttingPart();
  if (SimpleOutlineMaker* tracer = NewTracer())
    tracer->RestoreOutline(baked.answerLine, baked.answerLineLocalPosition);
}

// A second call before loading replaces the first. The function must be callable, because
// EnsureLoaded invokes it unchecked.
void SwordSet::DeferLoad(std::function<void(SwordSet&)> load, bool storedAnswerLineEmpty) {
  NameAsBaked();
  deferredLoad_ = std::make_shared<const DeferredLoad>(DeferredLoad{std::move(load), storedAnswerLineEmpty});
}

// The pending load is cleared before it runs, so during loading IsLoadDeferred is already false
// and IsAnswerLineEmpty already looks at the live line.
void SwordSet::EnsureLoaded() const {
  if (!deferredLoad_) return;
  // Taken first, so a load that reaches EnsureLoaded again does not run twice.
  const std::shared_ptr<const DeferredLoad> deferred = std::move(deferredLoad_);
  deferredLoad_.reset();
  // Loading fills the template's pieces: it is const only to the callers who read them.
  deferred->load(const_cast<SwordSet&>(*this));
}

// Does not trigger a deferred load. Whatever is absent keeps its default: no points and a zero
// position when there is no polyline.
SwordSetBakeData SwordSet::BakedData() const {
  SwordSetBakeData data;
  if (const Blade* b = blade.Get()) data.blade = b->BakedData();
  if (const LineRenderer* line = LineRendOnMold_answer()) {
    data.answerLine = line->positions();
    data.answerLineLocalPosition = line->transform()->localPosition();
  }
  return data;
}

void SwordSet::InitializeSwordSet() {
  if (Blade* b = blade.Get()) b->InitializeBlade();
  if (BladeMold* mold = bladeMold.Get()) mold->InitializeBladeMold();
  if (BladeCuttingPart* part = bladeCuttingPart.Get()) part->InitializeBladeCuttingPart();
}

Routine SwordSet::SwordCompletedPerformanceRoutine() {
  // The handle-making step may await this nested in its own routine: re-read after each wait.
  const Ref<SwordSet> self(this);
  if (GameFlow* game = GameFlow::Instance()) game->CameraShake(0.03f, 1.f);
  constexpr float kTotalTime = 1.5f;
  float elapsed = 0.f;
  // If the set is gone after a wait, the loop ends without touching it.
  while (SwordSet* swordSet = self.Get()) {
    elapsed += Time::deltaTime();
    const float p = elapsed / kTotalTime;
    if (Blade* b = swordSet->blade.Get()) {
      if (BladeHandle* handle = b->equippedBladeHandle.Get()) handle->SetShiningPerone(p);
      b->SetMetalGlowPerone(p);
    }
    // Tested after the writes and strictly above 1, so the last value passed on is a little over
    // 1: frames of 0.4 s give about 0.27, 0.53, 0.8 and 1.07, then the routine ends.
    if (p > 1.f) co_return;
    co_await NextFrame();
  }
}

}  // namespace hs
