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
#include "game/ui/VisibilitySet.h"
#include "game/items/ItemData.h"
#include "game/items/LevelType.h"
#include "game/model/SwordSet.h"

namespace hs {

class BladeCoatingZone;
class Camera;
class CarvingZone;
class GrindingZone;
class HandleMakingZone;
class MissionManager;
struct MissionTarget;
class MeltingZone;
class OreBowlInfo;
class PinataWieldingZone;
class PlayerController;
class PouringZone;
class Renderer;
class ResourceManager;
class SortingZone;
class SwordSelectZone;
class ToolsParent;
class UIManager;
class WieldingZone;

class StageManager final : public ComponentT<StageManager> {
 public:
  static StageManager* Instance();

  // Taken at creation.
  Ref<PlayerController> playerController;
  Ref<ResourceManager> resourceManager;
  Ref<UIManager> uiManager;
  // Content.
  std::vector<MapPlan> mapPlans;
  float swipeSensitivity = 1.f;          // read by the swiping steps
  Ref<Transform> notImprotantEnv;        // leftovers of a level
  Ref<Transform> stageEnv;               // what a level makes and still needs
  Ref<GameObject> oreBowlInfoTemplate;   // the ore bowl, copied for every level
  Ref<Transform> oreBowlSortingTr;       // where the bowl tips the ore out onto the plate (and how)
  Ref<Transform> oreBowlMeltingTr;       // where it stands over the brazier
  std::vector<Ref<StepPlan>> stepPlans;  // one per StepName
  // The water-drop combine system the pouring step switches on: the camera that draws only the
  // drops into its target, and the plane that shows that picture as one liquid surface.
  Ref<Camera> waterDropCamera;
  Ref<Renderer> waterDropCombinePlaneRender;
  Ref<ToolsParent> toolsParentTemplate;  // the tool rig each level copies
  // Where the clear burst plays, in world units, and its size.
  Vector3 clearParticlePosition{0.f, 9.25f, 33.56f};
  float clearParticleScale = 1.4108f;
  // The level.
  Ref<SwordSet> nowSwordSet;
  Ref<ToolsParent> nowToolsParent;
  Ref<OreBowlInfo> nowOreBowlInfo;
  std::vector<StepName> nowSelectedStepNames;
  Ref<StepPlan> nowStepPlan;

  void Awake() override;
  void Start() override;

  StepPlan* GetStepPlan(StepName stepName) const;
  // The plan `i` places after the current step in the level's list (-1 the previous, 1 the next);
  // nullptr outside the list.
  StepPlan* GetNextStepPlan(int i) const;
  StepName NowStepName() const;  // SwordSelect before the first step of a level

  // The zones of the current level, nullptr when the plan or its zone is missing.
  hs::SwordSelectZone* SwordSelectZone() const;
  hs::CarvingZone* CarvingZone() const;
  hs::SortingZone* SortingZone() const;
  hs::MeltingZone* MeltingZone() const;
  hs::PouringZone* PouringZone() const;
  hs::GrindingZone* GrindingZone() const;
  hs::HandleMakingZone* HandleMakingZone() const;
  hs::WieldingZone* WieldingZone() const;
  hs::PinataWieldingZone* PinataWieldingZone() const;
  hs::BladeCoatingZone* BladeCoatingZone() const;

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
  void MakeSwordSet(const SwordSet* swordSet);
  // Wood for standard levels, rock for special, gold for bonus (wood for anything else).
  void ChangeMap(LevelType levelType);
  void SetMapOnlyOne(MapName mapName);
  void InitializeZones();
  // Replaces the level's tool rig with a fresh copy of the template under stageEnv.
  void MakeToolsParent();

  // Moves `itemDataToMove` just in front of the first item that is not owned, when it stood after
  // it; an item already in front of it, or absent, leaves the list as it was.
  static void MoveItemBeforeFirstNotOwnedItem(ItemDataList& itemDatas, ItemData* itemDataToMove);

  void VisitRefs(RefVisitor& v) override {
    v(playerController, resourceManager, uiManager, mapPlans, notImprotantEnv, stageEnv, oreBowlInfoTemplate,
      oreBowlSortingTr, oreBowlMeltingTr, stepPlans, waterDropCamera, waterDropCombinePlaneRender,
      toolsParentTemplate, nowSwordSet, nowToolsParent, nowOreBowlInfo, nowStepPlan, allSceneObjects_,
      preparingSwordSet_);
  }

 private:
  template <class Zone>
  Zone* ZoneOf(StepName stepName) const;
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
