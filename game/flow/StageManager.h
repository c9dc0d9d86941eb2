#pragma once
// Turns the mission into a playable level and plays it. Entering StageSelect builds the level
// (ConsistMap): the step list of the slot and level type, a fresh zone for every step plan, the map
// style, the working sword set, the HUD's step bar and the three item lists. Entering InGame plays the steps
// in order (TotalStepRoutine), each a routine of its zone that runs on this component, and ends with the
// clear burst.
//
//   stage->ConsistMap();                                            // StageSelect
//   co_await stage->StartRoutine(stage->TotalStepRoutine());        // InGame
//   CarvingZone* carving = stage->CarvingZone();                    // the current level's zone
//
// The step protocol: every step plan's zone is re-created per level under its spawn point; all
// zones then get InitializeZone(); a zone reaches the level's state through this manager
// (nowSwordSet, nowStepPlan, GetNextStepPlan, the containers) and puts what it makes under stageEnv
// (still needed) or notImprotantEnv (leftovers), both emptied by the next Initialize scene. Zones
// stay after their step until the next build replaces them.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/flow/MapName.h"
#include "game/flow/StepPlan.h"
#include "game/forging/StepZones.h"
#include "game/items/ItemData.h"
#include "game/items/LevelType.h"
#include "game/model/LevelStage.h"
#include "game/model/SwordSet.h"
#include "game/ui/VisibilitySet.h"

namespace hs {

class Camera;
class MissionManager;
struct MissionTarget;
class OreBowlInfo;
class PlayerController;
class Renderer;
class ResourceManager;
class ToolsParent;
class UIManager;

class StageManager final : public ComponentT<StageManager, LevelStage> {
 public:
  static StageManager* Instance();

  // Taken at creation.
  Ref<PlayerController> playerController;
  Ref<ResourceManager> resourceManager;
  Ref<UIManager> uiManager;
  // Content (and the containers, the bowl's spots, the swipe gain and the drop combine system, in
  // LevelStage).
  std::vector<MapPlan> mapPlans;
  Ref<GameObject> oreBowlInfoTemplate;   // the ore bowl, copied for every level
  std::vector<Ref<StepPlan>> stepPlans;  // one per StepName
  Ref<ToolsParent> toolsParentTemplate;  // the tool rig each level copies
  // Where the clear burst plays, in world units, and its size.
  Vector3 clearParticlePosition{0.f, 9.25f, 33.56f};
  float clearParticleScale = 1.4108f;
  // The level (and its sword set, tool rig and bowl, in LevelStage).
  std::vector<StepName> nowSelectedStepNames;
  Ref<StepPlan> nowStepPlan;

  void Awake() override;
  void Start() override;

  StepPlan* GetStepPlan(StepName stepName) const;
  // The plan `i` places after the current step in the level's list (-1 the previous, 1 the next);
  // nullptr outside the list.
  StepPlan* GetNextStepPlan(int i) const;
  StepName NowStepName() const;  // SwordSelect before the first step of a level
  std::optional<StepName> StepNameAt(int offset) const override;
  void SetStepCameraIndex(StepName stepName, int index) const override;
  void ChangeAnswerOre(Ore* ore) override;
  GameObject* StepZoneObject(StepName stepName) const override;

  // The zones of the current level, nullptr when the plan or its zone is missing:
  // SwordSelectZone(), CarvingZone(), ... one per line of HS_STEP_NAMES.
#define HS_STAGE_ZONE_ACCESSOR(step, value) \
  hs::step##Zone* step##Zone() const { return ZoneOf<hs::step##Zone>(StepName::step); }
  HS_STEP_NAMES(HS_STAGE_ZONE_ACCESSOR)
#undef HS_STAGE_ZONE_ACCESSOR
  StepZone* ZoneOfStep(StepName stepName) const { return ZoneOf<StepZone>(stepName); }

  void MakeStepPlan(StepName stepName);
  // Shows the listed objects and hides every other step object.
  void SetUI(const std::vector<Ref<GameObject>>& sceneObjects) const { allSceneObjects_.Show(sceneObjects); }
  const VisibilitySet& allSceneObjects() const { return allSceneObjects_; }

  void ConsistMap();
  // Loads the mission's sword-set template, then builds its triangle trees one collider a frame,
  // so that the frame that builds the level copies them ready. Started as the old level fades out,
  // when the next mission is known and the frames have little else to do.
  void PrepareMissionSwordSet();
  Routine TotalStepRoutine();
  // The zone's routine for the step; none when the step has no zone.
  std::optional<Routine> GetStandardStepRoutine(LevelType levelType, StepName stepName) const;
  // Replaces the working sword set with a copy of `swordSet` on the carving zone's spawn point; on a
  // standard stage its answer line is hidden.
  void MakeSwordSet(const SwordSet* swordSet) override;
  // Wood for standard levels, rock for special, gold for bonus (wood for anything else).
  void ChangeMap(LevelType levelType);
  void SetMapOnlyOne(MapName mapName);
  void InitializeZones();
  // Replaces the level's tool rig with a fresh copy of the template under stageEnv.
  void MakeToolsParent();

  // Moves `itemDataToMove` just in front of the first item that is not owned, when it stood after
  // it; an item already in front of it, or absent, leaves the list as it was.
  static void MoveItemBeforeFirstNotOwnedItem(ItemDataList& itemDatas, ItemData* itemDataToMove);

  void VisitRequiredRefs(RequiredRefs& r) const override {
    LevelStage::VisitRequiredRefs(r);
    r.Records("mapPlans", mapPlans);
    r("oreBowlInfoTemplate", oreBowlInfoTemplate);
    r.NonEmpty("stepPlans", stepPlans);
    r("toolsParentTemplate", toolsParentTemplate);
  }
  void VisitRefs(RefVisitor& v) override {
    LevelStage::VisitRefs(v);
    v(playerController, resourceManager, uiManager, mapPlans, oreBowlInfoTemplate, stepPlans,
      toolsParentTemplate, nowStepPlan, allSceneObjects_, preparingSwordSet_);
  }

 private:
  // The sword-set, ore and handle lists of the level: owned items first, the mission's item in
  // front of the first one not owned.
  void InitializeItemScrollViews(const MissionManager& missions, const MissionTarget& target);
  void RefreshItemScrollView(ItemType type) const;
  // The level type of the level-progress bar's current slot, which the zones play by.
  LevelType NowSlotLevelType() const;
  Routine ClearPerformanceRoutine();
  // Builds the sword-set templates' triangle trees one collider a frame from the start, so that the
  // level that first plays a sword set does not build them all in its first frame.
  Routine PrepareSwordSetCollidersRoutine();
  Routine PrepareMissionSwordSetRoutine(Ref<ItemData> swordSetItem);
  // A fresh bowl from the template under stageEnv, at the melting spot, in its sorting mode.
  void MakeOreBowl();

  VisibilitySet allSceneObjects_;
  RoutineHandle preparingSwordSet_;
};

}  // namespace hs
