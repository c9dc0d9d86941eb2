/*
 * Builds a forging level and plays it step by step. ConsistMap turns the current mission into a
 * list of steps, resets plans and zones, and creates the sword set, tools and ore bowl;
 * TotalStepRoutine then runs each listed step's zone routine in turn and ends with the clear
 * effect. nowSelectedStepNames and nowStepPlan carry the progress between them, so ConsistMap has
 * to come first. Separate routines prepare the collision data of sword sets ahead of time, one
 * collider per frame.
 */
#include "game/flow/StageManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/LineRenderer.h"
#include "game/common/Singleton.h"
#include "game/effects/ParticleManager.h"
#include "game/flow/PlayerController.h"
#include "game/forging/CuttingManager.h"
#include "game/forging/SortingZone.h"
#include "game/forging/ToolsParent.h"
#include "game/items/DataController.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/items/StepPlanning.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/ui/ComplimentManager.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/UIManager.h"

namespace hs {

StageManager* StageManager::Instance() { return FindSingleton<StageManager>(); }

void StageManager::Awake() {
  playerController = PlayerController::Instance();
  resourceManager = ResourceManager::Instance();
  uiManager = UIManager::Instance();
  allSceneObjects_.Clear();
  // Empty slots in stepPlans are passed over, here and in the other walks over the list.
  for (const Ref<StepPlan>& plan : stepPlans)
    if (const StepPlan* p = plan.Get()) allSceneObjects_.Register(p->sceneObjects);
}

void StageManager::Start() { StartRoutine(PrepareSwordSetCollidersRoutine()); }

namespace {

void AddTriangleColliders(const GameObject& object, std::vector<Ref<MeshCollider>>& colliders) {
  // Convex colliders are left out because only the others have a triangle tree to prepare. Refs
  // are stored, not pointers, since the callers wait between uses.
  for (MeshCollider* collider : object.GetComponentsInChildren<MeshCollider>(true))
    if (!collider->convex()) colliders.emplace_back(collider);
}

}  // namespace

Routine StageManager::PrepareSwordSetCollidersRoutine() {
  // Only templates already loaded have pieces; the others get theirs when a mission picks them.
  std::vector<Ref<MeshCollider>> colliders;
  if (const ResourceManager* resources = resourceManager.Get())
    for (ItemData* item : resources->AllItemDatas())
      if (item && item->itemType == ItemType::SwordSet) AddTriangleColliders(*item->gameObject(), colliders);
  for (const Ref<MeshCollider>& collider : colliders) {
    // One tree per frame spreads the cost over many frames. The Ref is read after the wait because
    // the collider may be gone by then.
    co_await NextFrame();
    if (MeshCollider* c = collider.Get()) c->PrepareTriangleTree();
  }
}

void StageManager::PrepareMissionSwordSet() {
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  // The first level's mission is picked when it is entered: that one loads there.
  if (!target || !target->swordSet) return;
  // Only the newest request goes on: a preparation still running for an earlier mission is
  // dropped. Trees it has not reached are not prepared by it.
  StopRoutine(preparingSwordSet_);
  preparingSwordSet_ = StartRoutine(PrepareMissionSwordSetRoutine(target->swordSet));
}

Routine StageManager::PrepareMissionSwordSetRoutine(Ref<ItemData> swordSetItem) {
  co_await NextFrame();  // the frame that asks is still the old level's
  std::vector<Ref<MeshCollider>> colliders;
  {
    // The item may have gone during the wait, so it is read again, and these raw pointers end with
    // the block before the next wait.
    const ItemData* item = swordSetItem.Get();
    const SwordSet* swordSet = item ? item->GetComponent<SwordSet>() : nullptr;
    if (!swordSet) co_return;
    // Loading comes before collecting, since a template has no pieces, and so no colliders of
    // theirs, until it is loaded.
    swordSet->EnsureLoaded();
    AddTriangleColliders(*item->gameObject(), colliders);
  }
  for (const Ref<MeshCollider>& collider : colliders) {
    co_await NextFrame();
    if (MeshCollider* c = collider.Get()) c->PrepareTriangleTree();
  }
}

StepPlan* StageManager::GetStepPlan(StepName stepName) const {
  for (const Ref<StepPlan>& plan : stepPlans)
    if (StepPlan* p = plan.Get(); p && p->stepName == stepName) return p;
  return nullptr;
}

StepPlan* StageManager::GetNextStepPlan(int i) const {
  const StepPlan* now = nowStepPlan.Get();
  if (!now) return nullptr;
  // The offset counts from the current step's first place in the level's list. With five steps and
  // the current one at index 1, an offset of 1 gives index 2, -1 gives index 0, and 4 gives index
  // 5, which is past the end and returns null.
  const auto at = std::find(nowSelectedStepNames.begin(), nowSelectedStepNames.end(), now->stepName);
  if (at == nowSelectedStepNames.end()) return nullptr;
  const long index = (at - nowSelectedStepNames.begin()) + i;
  if (index < 0 || index >= static_cast<long>(nowSelectedStepNames.size())) return nullptr;
  return GetStepPlan(nowSelectedStepNames[static_cast<size_t>(index)]);
}

// Empty at either end of the list, and also when the listed step has no plan registered, because
// the name is read from the plan.
std::optional<StepName> StageManager::StepNameAt(int offset) const {
  const StepPlan* plan = GetNextStepPlan(offset);
  return plan ? std::optional<StepName>(plan->stepName) : std::nullopt;
}

void StageManager::SetStepCameraIndex(StepName stepName, int index) const {
  if (StepPlan* plan = GetStepPlan(stepName)) plan->nowCameraIndex = index;
}

void StageManager::ChangeAnswerOre(Ore* ore) {
  hs::SortingZone* sorting = SortingZone();
  if (!sorting) return;
  // The pieces of the earlier choice go; the new ore's pieces drop from above the bowl.
  std::vector<Ref<Ore>>& ores = sorting->nowOres;
  // Walking from the back lets each erase shift only entries already visited. Pieces that are not
  // the answer stay, while entries whose piece is already gone are removed along with the answer
  // pieces.
  for (size_t i = ores.size(); i-- > 0;) {
    Ore* piece = ores[i].Get();
    if (piece && !piece->isAnswer) continue;
    ores.erase(ores.begin() + static_cast<long>(i));
    if (piece) Destroy(piece->gameObject());
  }
  const OreBowlInfo* oreBowl = nowOreBowlInfo.Get();
  // Without a bowl the pieces drop above the sorting zone itself.
  const Vector3 bowl = oreBowl ? oreBowl->transform()->position() : sorting->transform()->position();
  sorting->OreSpawn(ore, true, SortingZone::kPiecesPerKind, bowl + SortingZone::kSpawnAbove);
}

// Gives SwordSelect when no step plan is held, so a caller cannot tell that case from a real
// SwordSelect step.
StepName StageManager::NowStepName() const {
  const StepPlan* now = nowStepPlan.Get();
  return now ? now->stepName : StepName::SwordSelect;
}

GameObject* StageManager::StepZoneObject(StepName stepName) const {
  const StepPlan* plan = GetStepPlan(stepName);
  return plan ? plan->nowZoneObj.Get() : nullptr;
}

void StageManager::MakeStepPlan(StepName stepName) {
  // Assigned even when no plan is found: nowStepPlan is then null, the camera falls back to the
  // scene's plan, and the objects on show are left as they were.
  nowStepPlan = GetStepPlan(stepName);
  if (const StepPlan* plan = nowStepPlan.Get())
    SetUI(plan->sceneObjects);
  else
    Log::Error("stage: no step plan for ", ToString(stepName));
}

namespace {

std::string Joined(const std::vector<StepName>& steps) {
  std::string out;
  for (StepName step : steps) out += (out.empty() ? "" : ", ") + std::string(ToString(step));
  return out;
}

SimpleProgressBar* StepBar(const Ref<UIManager>& ui) { return ui ? ui->stepProgressBar.Get() : nullptr; }

// The item list a step opens, refreshed as the step begins.
std::optional<ItemType> ItemListOfStep(StepName step) {
  // A step that is not listed here opens no item list, and TotalStepRoutine then skips the
  // refresh.
  switch (step) {
    case StepName::Sorting: return ItemType::Ore;
    case StepName::HandleMaking: return ItemType::BladeHandle;
    case StepName::SwordSelect: return ItemType::SwordSet;
    default: return std::nullopt;
  }
}

}  // namespace

void StageManager::ConsistMap() {
  MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  // Leaves before anything is changed, so the previous level's objects and step list remain.
  if (!target) {
    Log::Error("stage: there is no mission to build a level for");
    return;
  }
  const LevelType levelType = missions->nowMissionLevelType;
  const DataController* data = DataController::Instance();
  const int slot = data ? data->LevelProgressIndex_LOCAL() : 0;
  // A level type and slot with no step list give an empty one; TotalStepRoutine then plays no step
  // and goes straight to the clear effect.
  nowSelectedStepNames = GetProperStepNames(levelType, slot).value_or(std::vector<StepName>{});
  Log::Debug("stage: level at slot ", slot, " (", ToString(levelType), ") plays ",
             Joined(nowSelectedStepNames));

  for (const Ref<StepPlan>& plan : stepPlans)
    if (StepPlan* p = plan.Get()) p->InitializeStepPlan();
  InitializeZones();
  ChangeMap(levelType);
  const ItemData* swordItem = target->swordSet.Get();
  // Passing null still removes the old sword set, so a mission without one does not keep the last
  // level's blade.
  MakeSwordSet(swordItem ? swordItem->GetComponent<SwordSet>() : nullptr);  // hides its answer line
  MakeToolsParent();
  MakeOreBowl();
  if (SimpleProgressBar* bar = StepBar(uiManager)) {
    // The bar gets the new steps now but stays hidden until TotalStepRoutine shows it.
    bar->InitializeSimpleProgressBar(nowSelectedStepNames);
    bar->StartSimpleProgressBar(false);
  }
  InitializeItemScrollViews(*missions, *target);
}

void StageManager::InitializeItemScrollViews(const MissionManager& missions, const MissionTarget& target) {
  UIManager* ui = uiManager.Get();
  if (!ui) return;
  for (ItemType type : {ItemType::SwordSet, ItemType::Ore, ItemType::BladeHandle}) {
    // Owned items come first and the others after them; the mission's item is then moved relative
    // to that border, so the order of these two lists matters.
    ItemDataList items = missions.GetStandardScrollviewItems(type, ItemOwnStatus::OnlyOwned);
    const ItemDataList notOwned = missions.GetStandardScrollviewItems(type, ItemOwnStatus::OnlyNotOwned);
    items.insert(items.end(), notOwned.begin(), notOwned.end());
    if (ItemData* missionItem = target.Item(type); missionItem && !items.empty())
      MoveItemBeforeFirstNotOwnedItem(items, missionItem);
    const ItemScrollViewPlan* plan = ui->GetItemScrollViewPlan(type);
    if (ItemScrollView* list = plan ? plan->itemScrollView.Get() : nullptr)
      list->InitializeSimpleScrollView(type, items);
    else
      Log::Error("stage: no item list for ", ToString(type));
  }
}

// Redraws a list's entries without rebuilding or reordering it; a missing UI, plan or list is
// passed over.
void StageManager::RefreshItemScrollView(ItemType type) const {
  UIManager* ui = uiManager.Get();
  const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(type) : nullptr;
  if (ItemScrollView* list = plan ? plan->itemScrollView.Get() : nullptr) list->RefreshAll();
}

Routine StageManager::TotalStepRoutine() {
  // Runs on this component, so `this` is alive at every resume; objects are re-read after waits.
  if (SimpleProgressBar* bar = StepBar(uiManager)) bar->StartSimpleProgressBar(true);
  SetUI({});
  // A copy, because the waits below last for a whole level and the member may be assigned
  // meanwhile; the loop's index and its last-step test need a list that does not change.
  const std::vector<StepName> steps = nowSelectedStepNames;
  for (size_t i = 0; i < steps.size(); ++i) {
    const StepName step = steps[i];
    Log::Debug("stage: step ", ToString(step), " begins");
    // The last step plays with the step bar hidden; its icon alone would come back as a stray.
    const bool lastStep = i + 1 == steps.size();
    if (lastStep)
      if (SimpleProgressBar* bar = StepBar(uiManager)) bar->StartSimpleProgressBar(false);
    // Comes before the rest of the step's setup because it sets nowStepPlan, which the camera and
    // NowStepName read from here on.
    MakeStepPlan(step);
    if (const StepPlan* plan = nowStepPlan.Get()) SetUI(plan->sceneObjects);
    if (std::optional<ItemType> listType = ItemListOfStep(step)) RefreshItemScrollView(*listType);
    // Set on every step, so the cutter is switched off again by whichever step follows Wielding.
    if (CuttingManager* cutting = CuttingManager::Instance())
      if (SwipeCutter* cutter = cutting->mouseBehaviour.Get()) cutter->SetEnabled(step == StepName::Wielding);
    if (Blade* blade = NowBlade()) blade->MakeBladeStatus(step);
    if (SimpleProgressBar* bar = StepBar(uiManager); bar && !lastStep)
      bar->SetIconStatus(step, IconStatusName::TargetIcon);

    // The level type comes from the progress bar's slot, not from the mission. A step without a
    // zone is logged and then goes on as if played: its icon is marked cleared and the level does
    // not hang.
    if (std::optional<Routine> zoneRoutine = GetStandardStepRoutine(NowSlotLevelType(), step))
      co_await StartRoutine(std::move(*zoneRoutine));
    else
      Log::Error("stage: step ", ToString(step), " has no zone to play it");

    Log::Debug("stage: step ", ToString(step), " ends");
    if (SimpleProgressBar* bar = StepBar(uiManager); bar && !lastStep)
      bar->SetIconStatus(step, IconStatusName::Cleared);
    // The plan is looked up again by name because the zone's routine may have run for a long time
    // and nowStepPlan can have changed.
    if (const StepPlan* plan = GetStepPlan(step); plan && plan->useComplimentMent)
      if (ComplimentManager* compliments = ComplimentManager::Instance())
        compliments->PlayRandomComplimentRandomRot();
    // Runs after the last step too, so five steps add 3.5 seconds in all, before the closing
    // effect's own second.
    co_await WaitSeconds(0.7f);
  }
  SetUI({});
  co_await ClearPerformanceRoutine();
}

Routine StageManager::ClearPerformanceRoutine() {
  ParticleManager* particles = ParticleManager::Instance();
  // The burst is put under notImprotantEnv, whose children GameManager destroys on the next
  // Initialize, so it does not outlive the level's surroundings. Without the effect the one second
  // wait still happens.
  if (const ParticlePlan* clear =
          particles ? particles->GetParticle(ParticleTypeName::clearParticle) : nullptr)
    if (GameObject* burst = clear->ParticleInstantiatePlay(notImprotantEnv.Get(), clearParticlePosition))
      burst->transform()->SetLocalScale(Vector3(clearParticleScale));
  co_await WaitSeconds(1.f);
}

std::optional<Routine> StageManager::GetStandardStepRoutine(LevelType levelType, StepName stepName) const {
  StepZone* zone = ZoneOfStep(stepName);
  if (!zone) return std::nullopt;
  // Only creates the routine; the caller has to start it. Empty when the step has no zone.
  return zone->StepRoutine(StepContext{.levelType = levelType});
}

void StageManager::MakeSwordSet(const SwordSet* swordSet) {
  if (SwordSet* old = nowSwordSet.Get()) Destroy(old->gameObject());
  // Cleared at once, so an early return below leaves no reference to the destroyed set.
  nowSwordSet = nullptr;
  if (!swordSet) {
    Log::Warning("stage: no sword set to build");
    return;
  }
  // The template must be loaded before it is copied, or the copy would be made from one that has
  // no pieces yet.
  swordSet->EnsureLoaded();
  // Parented to this object and not to stageEnv, so GameManager's emptying of stageEnv does not
  // take it; the next call here replaces it.
  SwordSet* copy = Instantiate(swordSet, transform());
  // The spawn's turn too, so the content decides which way the sword lies on the bench.
  if (const hs::CarvingZone* carving = CarvingZone(); carving && carving->swordSetSpawnTr) {
    const Transform* spawn = carving->swordSetSpawnTr.Get();
    copy->transform()->SetPositionAndRotation(spawn->position(), spawn->rotation());
  }
  copy->gameObject()->SetActive(true);  // templates wait inactive
  // Stored before InitializeSwordSet, so whatever that call reaches already finds the new set as
  // the current one.
  nowSwordSet = copy;
  copy->InitializeSwordSet();
  // Standard stages carve without the guide: also for a blade picked in the list during the level,
  // which otherwise would come with its answer line showing.
  const MissionManager* missions = MissionManager::Instance();
  if (missions && missions->nowMissionLevelType == LevelType::StandardStage)
    if (LineRenderer* answer = copy->LineRendOnMold_answer()) answer->gameObject()->SetActive(false);
}

void StageManager::MakeToolsParent() {
  // After a normal Initialize the old rig went with stageEnv's children and this Ref reads null;
  // the check covers a level built again without that.
  if (ToolsParent* old = nowToolsParent.Get()) Destroy(old->gameObject());
  nowToolsParent = nullptr;
  ToolsParent* rig = Instantiate(toolsParentTemplate.Get(), stageEnv.Get());
  nowToolsParent = rig;
  rig->InitializeToolsParent();
}

void StageManager::MakeOreBowl() {
  if (OreBowlInfo* old = nowOreBowlInfo.Get()) Destroy(old->gameObject());
  nowOreBowlInfo = nullptr;
  const GameObject* original = oreBowlInfoTemplate.Get();
  // Checks the template before copying, since the component is used below without another test.
  HS_FAIL_NULL_MSG(original->GetComponent<OreBowlInfo>(), "the ore bowl template has no OreBowlInfo");
  GameObject* bowlObject = Instantiate(original, stageEnv.Get());
  bowlObject->SetActive(true);
  OreBowlInfo* bowl = bowlObject->GetComponent<OreBowlInfo>();
  // Without a melting spot the bowl stays where its template places it. The position is set before
  // InitializeOreBowlInfo, so that call sees the final place.
  if (const Transform* melting = oreBowlMeltingTr.Get()) bowl->transform()->SetPosition(melting->position());
  nowOreBowlInfo = bowl;
  bowl->InitializeOreBowlInfo();
}

void StageManager::ChangeMap(LevelType levelType) {
  switch (levelType) {
    case LevelType::SpecialStage: SetMapOnlyOne(MapName::RockStyleMap); return;
    case LevelType::BonusStage: SetMapOnlyOne(MapName::GoldStyleMap); return;
    case LevelType::StandardStage: break;
  }
  // Stands outside the switch so that a level type value with no case of its own also gets the
  // wood map.
  SetMapOnlyOne(MapName::WoodStyleMap);
}

void StageManager::SetMapOnlyOne(MapName mapName) {
  // Goes over every plan, so the earlier map is switched off in the same pass. If no plan has the
  // name, no map is left showing.
  for (const MapPlan& plan : mapPlans)
    if (GameObject* map = plan.mapObj.Get()) map->SetActive(plan.mapName == mapName);
}

void StageManager::InitializeZones() {
  // Covers the zones of all steps, not only those this level plays, so a zone used in the last
  // level is reset even when it is skipped now.
  for (StepName step : EnumValues<StepName>())
    if (StepZone* zone = ZoneOfStep(step)) zone->InitializeZone();
}

LevelType StageManager::NowSlotLevelType() const {
  UIManager* ui = uiManager.Get();
  LevelProgressBar* bar = ui ? ui->levelProgressBar.Get() : nullptr;
  // Without a UI, a bar or a current slot the level counts as a standard stage.
  if (const LevelProgressPlan* slot = bar ? bar->nowLevelProgressPlan() : nullptr) return slot->levelType;
  return LevelType::StandardStage;
}

void StageManager::MoveItemBeforeFirstNotOwnedItem(ItemDataList& itemDatas, ItemData* itemDataToMove) {
  if (itemDatas.empty()) return;
  // The moved item is left out of the search, so that one not yet owned cannot be found as its own
  // border.
  const auto firstNotOwned = std::find_if(itemDatas.begin(), itemDatas.end(), [&](const ItemData* item) {
    return item != itemDataToMove && !item->IsOwned();
  });
  // When every other item is owned there is no border and the last index is used, which is valid
  // because the list is not empty.
  const auto p = firstNotOwned == itemDatas.end() ? itemDatas.size() - 1
                                                  : static_cast<size_t>(firstNotOwned - itemDatas.begin());
  itemDatas.insert(itemDatas.begin() + static_cast<long>(p), itemDataToMove);
  const auto last = std::find(itemDatas.rbegin(), itemDatas.rend(), itemDataToMove);
  // Inserting first and then erasing the last occurrence moves the item forward. With a and b
  // owned, a, b, c, M, d becomes a, b, M, c, M, d and then a, b, M, c, d. An item already ahead of
  // the border keeps its place, since the new copy is then the last one and is erased. The search
  // cannot fail, as the item was just inserted; next and base turn the reverse iterator into one
  // that points at the same element.
  itemDatas.erase(std::next(last).base());
}

}  // namespace hs
