#pragma once
// The sorting step: ore of the right colour goes to the far half of the plate, the wrong ore to the
// near half, then the right ore flies back into the bowl for melting and the rest is set aside.
// A fresh zone is made under its step plan's spawn point for every level; the stage waits for its
// StepRoutine, which is the zone's own: it stops when the zone goes, and the stage goes on.
//
//   co_await stage->StartRoutine(sorting->StepRoutine({.levelType = LevelType::StandardStage}));
//   sorting->OreSpawn(oreTemplate, true, 6, bowlPosition + Vector3(0, 2, 0));  // the ore list's pick
//
// Sides are read in the plate's frame: right ore belongs at local z > 0, wrong ore at local z < 0.
// nowOres keeps every piece of the step in spawn order; the melting step reads the same list.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "game/anim/CurvName.h"
#include "game/forging/StepZone.h"
#include "game/items/LevelType.h"

namespace hs {

class Collider;
class LineRenderer;
class Renderer;
class Ore;
class SortingDisplayer;
class LevelStage;

class SortingZone final : public ComponentT<SortingZone, StepZone> {
 public:
  static constexpr float kSpawnScaleMin = 1.6f;  // a piece's uniform scale is drawn between these
  static constexpr float kSpawnScaleMax = 2.f;

  Ref<LevelStage> stageManager;  // taken at creation
  // Content.
  Ref<Transform> sortingPlate;  // its renderer's world bounds are the sorting area
  Ref<LineRenderer> sortingLine;
  Ref<SortingDisplayer> sortingDisplayer_Answer;
  Ref<SortingDisplayer> sortingDisplayer_notAnswer;
  Color sortingDisplaColor_InCompleted = Color(1.f, 0.f, 0.f, 1.f);
  // The gap in the board's wall that the tipped bowl reaches through; closed once the bowl has
  // lifted off, so that no piece leaves the board that way. May be absent.
  Ref<Collider> sortingGate;
  // Flat marks on each half of the board in the colour of the ore it takes. May be absent.
  Ref<Renderer> sideMark_Answer;
  Ref<Renderer> sideMark_notAnswer;
  // The step.
  std::vector<Ref<Ore>> nowOres;
  RoutineHandle nowAnswerOreSpawnRoutine;

  // The plate goes on the sorting-plane layer.
  void Awake() override;
  // Once per level, after every zone was re-created: the dividing line is hidden.
  void InitializeZone() override;
  StepName stepName() const override { return StepName::Sorting; }
  Routine StepRoutine(StepContext context) override;

  // Replaces a running spawn with a new one: the ore list's pick during the step, after it removed
  // the answer pieces of an earlier pick from nowOres.
  void OreSpawn(Ore* oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnStandardPos);
  // `spawnCount` pieces around `spawnPos`, one every 0.06 s, falling into the bowl.
  Routine OreSpawnRoutine(Ref<Ore> oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnPos);
  // Six pieces of the mission's ore for a level that melts without sorting first.
  Routine AutoOreSpawnIfOreDontExist();
  void SettingForSortingZone(const Ore* ore_answer, const Ore* ore_notAnswer);
  // Moves the level's bowl to `targetPos` (world) turning to `targetRot` (local) along the curve.
  Routine MoveOreBowlRoutine(Vector3 targetPos, Quaternion targetRot, float totalTime, CurvName animCurv);
  Routine PouringOresToSortingPlateRoutine(Ref<Transform> sortingTr, Ref<Transform> meltingTr);
  Routine SetScaleSortingLineRoutine(bool b, float totalTime);

  // Measures over nowOres.
  float SortingComepletePerone_Answer() const;
  float SortingComepletePerone_NotAnswer() const;
  bool IsSortingCompleted_Answer() const;
  bool IsSortingCompleted_NotAnswer() const;
  bool IsSortingCompleted() const { return IsSortingCompleted_Answer() && IsSortingCompleted_NotAnswer(); }
  bool IsAllOresAreInBoundary() const;
  static bool IsInsideBoundary(const Vector3& point, const Bounds& meshBounds, float forgiveBoundaryLength);
  static std::vector<Ore*> GetOresList(const std::vector<Ref<Ore>>& ores, bool isAnswer);
  // A piece's local z in the plate's frame.
  float SideOf(const Ore& ore) const;
  // Each sorting frame: a piece that came to rest where no finger reaches it (fallen off the bench,
  // or out of the camera's view) would hold the step forever, so it flies back onto the board on its
  // own side, in kReturnSeconds. Any piece the finger can reach waits for the player to drag it.
  void ReturnStrayOres(const Bounds& sortingPlateBounds);
  // Whether a press could pick the piece up: it lies on the bench (not on the floor below it) and
  // in the main camera's view.
  bool IsWithinReach(const Ore& ore, const Bounds& sortingPlateBounds) const;
  static constexpr float kReturnSeconds = 0.6f;

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("sortingPlate", sortingPlate);
    r("sortingLine", sortingLine);
    r("sortingDisplayer_Answer", sortingDisplayer_Answer);
    r("sortingDisplayer_notAnswer", sortingDisplayer_notAnswer);
  }
  void VisitRefs(RefVisitor& v) override {
    v(stageManager, sortingPlate, sortingLine, sortingDisplayer_Answer, sortingDisplayer_notAnswer,
      sortingGate, sideMark_Answer, sideMark_notAnswer, nowOres, nowAnswerOreSpawnRoutine, ore_wrong_,
      ore_selected_, selectedOre_, returningOres_);
  }

 private:
  // Where pieces are spawned: 2 above the level's bowl.
  Vector3 SpawnPoint() const;
  Bounds PlateBounds() const;
  // Sets ore_selected_: the player's pick in the ore list on a standard stage, else the sword's ore.
  Routine ChooseAnswerOreRoutine(LevelType levelType);
  // One frame of the sorting input; true on a frame without pointer activity once every piece is
  // on its side and on the plate.
  bool SortingFrame(const Bounds& sortingPlateBounds);
  void DragSelectedOre(const Bounds& sortingPlateBounds);
  void ReleaseSelectedOre();
  // Wrong ore aside, right ore into the bowl; returns the number of right pieces.
  int SendOresAway();

  Ref<Ore> ore_wrong_, ore_selected_;
  Ref<Ore> selectedOre_;
  std::vector<Ref<Ore>> returningOres_;  // flying back onto the board
  // The piece's flight from where it lies to `target`, in an arc, physics off on the way.
  Routine FlyBackRoutine(Ref<Ore> ore, Vector3 target);
};

}  // namespace hs
