#pragma once
// What the steps, the sword and the item lists ask of the level being played: its containers, its
// working sword set, tool rig and bowl, and a few changes to it. The stage manager (game/flow),
// which builds and sequences the levels, is the one implementation; lower folders reach it through
// this base, so they need not know how a level is built or played.
//
//   LevelStage* stage = LevelStage::Instance();
//   Instantiate(handle, stage->stageEnv.Get());          // kept for the rest of the level
//   stage->SetStepCameraIndex(StepName::Sorting, 1);     // the step's second camera plan

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/common/StepName.h"

namespace hs {

class Blade;
class Camera;
class Ore;
class OreBowlInfo;
class Renderer;
class SwordSet;
class ToolsParent;

class LevelStage : public Component {
 public:
  static LevelStage* Instance();

  // Content.
  float swipeSensitivity = 1.f;     // read by the swiping steps
  Ref<Transform> notImprotantEnv;   // leftovers of a level
  Ref<Transform> stageEnv;          // what a level makes and still needs
  Ref<Transform> oreBowlSortingTr;  // where the bowl tips the ore out onto the plate (and how)
  Ref<Transform> oreBowlMeltingTr;  // where it stands over the brazier
  // The water-drop combine system the pouring step switches on: the camera that draws only the
  // drops into its target, and the plane that shows that picture as one liquid surface.
  Ref<Camera> waterDropCamera;
  Ref<Renderer> waterDropCombinePlaneRender;
  // The level.
  Ref<SwordSet> nowSwordSet;
  Ref<ToolsParent> nowToolsParent;
  Ref<OreBowlInfo> nowOreBowlInfo;

  // The step `offset` places from the current one in the level's list (-1 the previous, 1 the
  // next); none outside the list.
  virtual std::optional<StepName> StepNameAt(int offset) const = 0;
  // Which of the step's camera plans the camera follows.
  virtual void SetStepCameraIndex(StepName stepName, int index) const = 0;
  // Replaces the working sword set with a copy of `swordSet`.
  virtual void MakeSwordSet(const SwordSet* swordSet) = 0;
  // The object of the current level's zone for `stepName`; nullptr when the plan or zone is missing.
  virtual GameObject* StepZoneObject(StepName stepName) const = 0;
  template <class Zone>
  Zone* ZoneOf(StepName stepName) const {
    const GameObject* zone = StepZoneObject(stepName);
    return zone ? zone->GetComponent<Zone>() : nullptr;
  }
  // The working sword set's blade, the one every step works on; nullptr before a level is built.
  Blade* NowBlade() const;
  // The player chose `ore` for the sword in the ore list: the sorting step's pieces follow it.
  virtual void ChangeAnswerOre(Ore* ore) = 0;

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("notImprotantEnv", notImprotantEnv);
    r("stageEnv", stageEnv);
    r("oreBowlSortingTr", oreBowlSortingTr);
    r("oreBowlMeltingTr", oreBowlMeltingTr);
    r("waterDropCamera", waterDropCamera);
    r("waterDropCombinePlaneRender", waterDropCombinePlaneRender);
  }
  void VisitRefs(RefVisitor& v) override {
    v(notImprotantEnv, stageEnv, oreBowlSortingTr, oreBowlMeltingTr, waterDropCamera,
      waterDropCombinePlaneRender, nowSwordSet, nowToolsParent, nowOreBowlInfo);
  }
};

}  // namespace hs
