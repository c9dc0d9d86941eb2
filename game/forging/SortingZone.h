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
  // Spawning: kPiecesPerKind of each ore fall into the bowl from kSpawnAbove its centre, one every
  // kSpawnInterval, each at a uniform scale drawn between kSpawnScaleMin and kSpawnScaleMax.
  static constexpr int kPiecesPerKind = 6;
  static constexpr Vector3 kSpawnAbove{0.f, 2.f, 0.f};
  static constexpr float kSpawnInterval = 0.06f;
  static constexpr float kSpawnScaleMin = 1.6f;
  static constexpr float kSpawnScaleMax = 2.f;
  static constexpr float kPauseBeforeBoard = 2.f;  // after the choice, before the line shows
  // Tipping the bowl out onto the board: over the board upright, a pause for the pieces to settle
  // in it, the tip, a kick for every piece (its z drawn within +-kTipOutSpread), a pause for them
  // to land. Then the bowl first rises clear of the board, still tipped (what stuck in it falls
  // out onto the board), and goes back into the coals.
  static constexpr float kBowlToBoardSeconds = 0.5f;
  static constexpr float kBowlSettleSeconds = 0.5f;
  static constexpr float kBowlTipSeconds = 0.8f;
  static constexpr Vector3 kTipOutImpulse{-1.f, 1.5f, 0.f};
  static constexpr float kTipOutSpread = 1.f;
  static constexpr float kTipOutSeconds = 0.5f;
  static constexpr Vector3 kBowlLiftOff{0.f, 1.4f, 0.f};
  static constexpr float kBowlLiftSeconds = 0.35f;
  static constexpr float kBowlToCoalsSeconds = 1.f;
  // The dividing line: its width while shown, and how long it takes to grow and to fade.
  static constexpr float kLineWidth = 0.3f;
  static constexpr float kLineShowSeconds = 0.3f;
  static constexpr float kLineHideSeconds = 1.f;
  // Dragging: the pieces' linear and angular drag once on the board; a held piece floats at world
  // height kDragHeight, closing kDragFollow of the gap to the finger (and to its selected scale) every
  // frame, kept inside the plate's rectangle shrunk by -kAreaMargin on every side.
  static constexpr float kBoardDrag = 6.f;
  static constexpr float kBoardAngularDrag = 8.f;
  static constexpr float kDragHeight = 0.5f;
  static constexpr float kDragFollow = 0.35f;
  static constexpr float kAreaMargin = -0.5f;
  // A piece dropped on its side sends a spark to its display, to kDisplayAbove its centre.
  static constexpr Vector3 kDisplayAbove{0.f, 0.3f, 0.f};
  static constexpr float kToDisplaySeconds = 0.5f;
  // The right ore flies back into the bowl: to kToBowlAbove its centre, scattered within
  // kToBowlScatter across, one piece every kToBowlStagger, each flight kToBowlSeconds long.
  static constexpr Vector3 kToBowlAbove{0.f, 1.f, 0.f};
  static constexpr float kToBowlScatter = 0.3f;
  static constexpr float kToBowlStagger = 0.1f;
  static constexpr float kToBowlSeconds = 1.f;
  // A level that melts without sorting waits this long after its pieces fell into the bowl.
  static constexpr float kAutoSpawnSettleSeconds = 1.5f;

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
  // `spawnCount` pieces around `spawnPos`, one every kSpawnInterval, falling into the bowl.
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
  // A stray piece's flight back: kReturnSeconds long, aimed kReturnHeight over the board's top,
  // rising kReturnArc over the straight line. A piece below kOffTheBench (world y) has fallen off
  // the bench; one faster than kStillSpeed is still in the air and may yet land within reach.
  static constexpr float kReturnSeconds = 0.6f;
  static constexpr float kReturnHeight = 0.6f;
  static constexpr float kReturnArc = 1.2f;
  static constexpr float kOffTheBench = -0.5f;
  static constexpr float kStillSpeed = 0.5f;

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
  // Where pieces are spawned: kSpawnAbove the level's bowl.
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
