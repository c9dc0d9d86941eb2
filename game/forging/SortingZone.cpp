/*
 * Runs the sorting step: pieces of two ores drop into a bowl, are tipped onto a plate and dragged
 * to either side of a line, and then the right ones fly to the bowl. StepRoutine awaits the
 * spawning, the choice and the bowl's moves in order, then calls SortingFrame once a frame until
 * it reports the plate sorted. The parts share nowOres: spawning fills it, the completion tests
 * read it and SendOresAway trims it to the right pieces. A piece's side is the sign of its z in
 * the plate's frame, positive for the right ore. Stage, bowl and pieces can go during a wait, so
 * references are checked again after it.
 */
#include "game/forging/SortingZone.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/services/Platform.h"
#include "game/anim/CurveManager.h"
#include "game/anim/StaticMethod.h"
#include "game/common/Accessibility.h"
#include "game/common/GameFlow.h"
#include "game/common/LayerManager.h"
#include "game/effects/ParticleManager.h"
#include "game/effects/SoundManager.h"
#include "game/forging/BoundaryExcess.h"
#include "game/forging/ForgingHelpers.h"
#include "game/forging/SortingDisplayer.h"
#include "game/items/MissionManager.h"
#include "game/items/ResourceManager.h"
#include "game/model/LevelStage.h"
#include "game/model/Ore.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/SwordSet.h"
#include "game/ui/ItemBtn.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace hs {
namespace {

// The corners of a 0.4 by 0.4 square round the spawn point, taken in turn so that pieces dropped
// one after another don't start inside each other. The fifth piece is back at the first corner.
const Vector3 kSpawnOffsets[4] = {
    {0.2f, 0.f, 0.2f}, {0.2f, 0.f, -0.2f}, {-0.2f, 0.f, 0.2f}, {-0.2f, 0.f, -0.2f}};

// A random point inside the unit sphere, by rejection.
Vector3 InsideUnitSphere() {
  // The sphere fills about 52 % of the cube the points are drawn from (4.19 of 8), so on average
  // two tries are enough.
  while (true) {
    const Vector3 p(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f));
    if (glm::dot(p, p) <= 1.f) return p;
  }
}

// The mark takes the ore's own look, so each half shows the ore it takes.
void MarkSide(Renderer* mark, const Ore* ore) {
  if (!mark) return;
  const Renderer* look = ore ? ore->ThisRend() : nullptr;
  mark->gameObject()->SetActive(look != nullptr);
  if (look) mark->SetSharedMaterial(look->sharedMaterial());
  // The disc's "Shape" child takes the ore's shape mark while ore marks are on.
  Transform* shape = mark->transform()->Find("Shape");
  const Renderer* oreShape = ore ? ore->shapeMark.Get() : nullptr;
  if (!shape) return;
  const MeshFilter* from = oreShape ? oreShape->GetComponent<MeshFilter>() : nullptr;
  // The shape shows only when the ore has a mark with a mesh and the setting is on. The mesh below
  // is handed over whatever the setting says.
  shape->gameObject()->SetActive(from && Accessibility::oreMarks());
  if (auto* to = shape->gameObject()->GetComponent<MeshFilter>(); to && from)
    to->SetSharedMesh(from->sharedMesh());
}

}  // namespace

// The plate is moved to the layer that DragSelectedOre casts its ray against; on another layer a
// drag would find no point to follow.
void SortingZone::Awake() {
  stageManager = LevelStage::Instance();
  if (const LayerManager* layers = LayerManager::Instance(); layers && sortingPlate)
    StaticMethod::SetLayerFromMask(sortingPlate->gameObject(), layers->sortingMousePlaneLayerMask);
}

// The resting state before the step: the line has no width until SetScaleSortingLineRoutine widens
// it, and the gate stays off until the bowl has tipped out its pieces and lifted away.
void SortingZone::InitializeZone() {
  if (LineRenderer* line = sortingLine.Get()) line->startWidth = line->endWidth = 0.f;
  if (Collider* gate = sortingGate.Get()) gate->SetEnabled(false);
}

// Pieces start kSpawnAbove over the bowl, or over the zone itself when there is no bowl.
Vector3 SortingZone::SpawnPoint() const {
  const LevelStage* stage = stageManager.Get();
  const OreBowlInfo* bowl = stage ? stage->nowOreBowlInfo.Get() : nullptr;
  return (bowl ? bowl->transform()->position() : transform()->position()) + kSpawnAbove;
}

Bounds SortingZone::PlateBounds() const {
  const Transform* plate = sortingPlate.Get();
  const Renderer* rend = plate ? plate->gameObject()->GetComponent<Renderer>() : nullptr;
  return rend ? rend->bounds() : Bounds();
}

// Measuring in the plate's own frame keeps the sides right however the plate is placed or turned
// in the world. A piece at local z 0.3 lies on the right ore's side, one at -0.3 on the wrong
// ore's.
float SortingZone::SideOf(const Ore& ore) const {
  const Transform* plate = sortingPlate.Get();
  return plate ? plate->InverseTransformPoint(ore.transform()->position()).z
               : ore.transform()->localPosition().z;
}

Routine SortingZone::StepRoutine(StepContext context) {
  const LevelType levelType = context.levelType;
  nowOres.clear();
  LevelStage* stage = stageManager.Get();
  if (!stage || !stage->nowOreBowlInfo) {
    Log::Error("sorting: the level has no ore bowl to sort into");
    co_return;
  }
  stage->nowOreBowlInfo->MakeOreBowlMode(OreBowlInfo::BowlMode::InSortingZone);
  SetStepCamera(stage, StepName::Sorting, 0);
  const ResourceManager* resources = ResourceManager::Instance();
  const GameObject* wrongTemplate = resources ? resources->wrongOreTemplate.Get() : nullptr;
  ore_wrong_ = wrongTemplate ? wrongTemplate->GetComponent<Ore>() : nullptr;
  // The wrong ore doesn't depend on the player's choice, so its pieces drop first and are already
  // in the bowl while the right ore is being chosen.
  co_await OreSpawnRoutine(ore_wrong_, false, kPiecesPerKind, SpawnPoint());

  co_await ChooseAnswerOreRoutine(levelType);
  co_await WaitSeconds(kPauseBeforeBoard);
  if (!stageManager) co_return;

  SetStepCamera(stageManager.Get(), StepName::Sorting, 1);
  // This needs both ores, so it has to follow the choice: the line, the marks and the displays all
  // take their colours or looks from them.
  SettingForSortingZone(ore_selected_.Get(), ore_wrong_.Get());
  co_await SetScaleSortingLineRoutine(true, kLineShowSeconds);
  if (!stageManager) co_return;
  co_await PouringOresToSortingPlateRoutine(stageManager->oreBowlSortingTr, stageManager->oreBowlMeltingTr);

  // The board's drag is set only after the pour, so it doesn't slow the pieces while they tumble
  // out of the bowl.
  for (const Ref<Ore>& piece : nowOres)
    if (Ore* ore = piece.Get()) ore->SetDrag(kBoardDrag, kBoardAngularDrag);
  SetTutorial(TutorialMent::DragToSort, true);
  SetTutorial(TutorialMent::DragToSortFinger, true);
  // Read once for the whole loop, so the drag limits and the stray test rely on the plate staying
  // where it is while the player sorts.
  const Bounds sortingPlateBounds = PlateBounds();
  selectedOre_ = nullptr;
  while (!SortingFrame(sortingPlateBounds)) {
    if (SortingDisplayer* answer = sortingDisplayer_Answer.Get())
      answer->fillComplete = SortingComepletePerone_Answer();
    if (SortingDisplayer* wrong = sortingDisplayer_notAnswer.Get())
      wrong->fillComplete = SortingComepletePerone_NotAnswer();
    co_await NextFrame();
  }
  SetTutorial(TutorialMent::DragToSort, false);
  SetTutorial(TutorialMent::DragToSortFinger, false);
  co_await SetScaleSortingLineRoutine(false, kLineHideSeconds);

  SetStepCamera(stageManager.Get(), StepName::Sorting, 2);
  const int rightPieces = SendOresAway();
  Log::Debug("sorting: the plate is sorted, ", rightPieces, " pieces fly into the bowl");
  // The last piece starts after all the others' staggers and then needs its full flight. With 4
  // pieces that is 3 staggers plus one flight.
  co_await WaitSeconds(static_cast<float>(rightPieces - 1) * kToBowlStagger + kToBowlSeconds);
}

// Fills ore_selected_, which StepRoutine uses next. A standard stage lets the player pick from the
// ore list; other level types, or a missing list, fall back on the sword's paired ore, whose
// pieces are then spawned here.
Routine SortingZone::ChooseAnswerOreRoutine(LevelType levelType) {
  if (levelType == LevelType::StandardStage) {
    UIManager* ui = UIManager::Instance();
    const ItemScrollViewPlan* plan = ui ? ui->GetItemScrollViewPlan(ItemType::Ore) : nullptr;
    const Ref<ItemScrollView> list = plan ? plan->itemScrollView : Ref<ItemScrollView>();
    if (list) {
      // Each pick in the list replaces the right-ore pieces (OreSpawn); Next ends the choice.
      list->SetOn(true, false, true);
      co_await list->StartRoutine(list->AwaitNextBtnClickedRoutine());
      // The list may have gone while the player was choosing, so it is checked again before its
      // chosen item is read.
      const ItemBtn* chosen = list ? list->nowItemBtn.Get() : nullptr;
      const ItemData* item = chosen ? chosen->nowItemData.Get() : nullptr;
      ore_selected_ = item ? item->GetComponent<Ore>() : nullptr;
      if (!ore_selected_) Log::Error("sorting: the ore list closed without a chosen ore");
      co_return;
    }
    Log::Error("sorting: there is no ore list to choose from; the sword's own ore is sorted");
  }
  const SwordSet* sword = stageManager ? stageManager->nowSwordSet.Get() : nullptr;
  ore_selected_ = sword ? sword->PairedOre() : nullptr;
  if (!ore_selected_) {
    Log::Error("sorting: the sword set has no paired ore to sort");
    co_return;
  }
  co_await OreSpawnRoutine(ore_selected_, true, kPiecesPerKind, SpawnPoint());
}

// Handles one frame of input and returns true once sorting is finished. Strays are fetched and
// completion is tested only in a frame without pointer activity, so the step can't end while a
// piece is held or in the very frame it is let go.
bool SortingZone::SortingFrame(const Bounds& sortingPlateBounds) {
  const GameFlow* game = GameFlow::Instance();
  const Camera* camera = game ? game->mainCamera.Get() : nullptr;
  const LayerManager* layers = LayerManager::Instance();
  switch (Input::pointerPhase()) {
    case PointerPhase::Pressed: {
      RaycastHit hit;
      if (camera && layers &&
          Physics::Raycast(camera->ScreenPointToRay(StaticMethod::MousePosition()), hit, kInfinity,
                           layers->oreLayerMask))
        if (Ore* ore = hit.gameObject()->GetComponent<Ore>()) selectedOre_ = ore;
      // A press that hits no ore leaves the selection empty, since each release clears it. Then
      // there is no pick-up sound and the drag does nothing.
      if (selectedOre_) PlaySound(SoundName::OrePickUp);
      return false;
    }
    case PointerPhase::Held:
      SetTutorial(TutorialMent::DragToSortFinger, false);
      SetTutorial(TutorialMent::DragToSort, false);
      DragSelectedOre(sortingPlateBounds);
      return false;
    case PointerPhase::Released:
      Haptics::SelectionTick();
      // Only the text hint comes back after a release; the finger stays hidden once the player has
      // held the pointer down.
      SetTutorial(TutorialMent::DragToSort, true);
      ReleaseSelectedOre();
      return false;
    case PointerPhase::None: break;
  }
  ReturnStrayOres(sortingPlateBounds);
  return IsSortingCompleted() && IsAllOresAreInBoundary();
}

// Casts the pointer's ray onto the plate's layer and draws the held piece towards the point it
// hits, at a fixed height. When the ray misses, the piece stays where it is for that frame.
void SortingZone::DragSelectedOre(const Bounds& sortingPlateBounds) {
  Ore* ore = selectedOre_.Get();
  const GameFlow* game = GameFlow::Instance();
  const Camera* camera = game ? game->mainCamera.Get() : nullptr;
  const LayerManager* layers = LayerManager::Instance();
  if (!ore || !camera || !layers) return;
  RaycastHit hit;
  if (!Physics::Raycast(camera->ScreenPointToRay(StaticMethod::MousePosition()), hit, kInfinity,
                        layers->sortingMousePlaneLayerMask))
    return;
  // The position is set directly while the piece is held, so physics must not move it as well.
  // ReleaseSelectedOre turns it on again.
  ore->SetPhysics(false);
  Transform* t = ore->transform();
  t->SetLocalScale(t->localScale() + (ore->SelectedScale() - t->localScale()) * kDragFollow);
  const Vector3 p(hit.point.x, kDragHeight, hit.point.z);
  // d is how far the point lies outside the plate's rectangle as adjusted by kAreaMargin. Taking
  // it off stops the piece at that edge while the pointer goes on.
  const Vector3 d = GetExtrudeDeltaVec(p, sortingPlateBounds, kAreaMargin);
  // Each frame closes the share kDragFollow of the remaining gap, so the piece trails the pointer
  // smoothly instead of jumping to it.
  t->SetPosition(t->position() + ((p - d) - t->position()) * kDragFollow);
}

// Gives the dropped piece back to physics and answers the drop with a sound and, on the correct
// side, a particle that flies to that ore's display. The selection is cleared first, so a piece
// destroyed while held leaves nothing selected.
void SortingZone::ReleaseSelectedOre() {
  Ore* ore = selectedOre_.Get();
  selectedOre_ = nullptr;
  if (!ore) return;
  ore->SetPhysics(true);
  ore->transform()->SetLocalScale(ore->initialScale);
  // Both comparisons are strict, so a piece dropped exactly on the line gets the wrong sound
  // whichever ore it is.
  PlaySound((ore->isAnswer ? SideOf(*ore) > 0.f : SideOf(*ore) < 0.f) ? SoundName::SortRight
                                                                      : SoundName::SortWrong);
  ParticleManager* particles = ParticleManager::Instance();
  if (!particles) return;
  const float side = SideOf(*ore);
  const Vector3 from = ore->transform()->position();
  if (ore->isAnswer && side > 0.f) {
    if (const ParticlePlan* blue = particles->GetParticle(ParticleTypeName::oreMoveBlue);
        blue && sortingDisplayer_Answer)
      blue->ParticleInstantiatePlayMove(nullptr, from,
                                        sortingDisplayer_Answer->transform()->position() + kDisplayAbove,
                                        kToDisplaySeconds, true);
  } else if (!ore->isAnswer && side < 0.f) {
    if (const ParticlePlan* red = particles->GetParticle(ParticleTypeName::oreMoveRed);
        red && sortingDisplayer_notAnswer)
      red->ParticleInstantiatePlayMove(nullptr, from,
                                       sortingDisplayer_notAnswer->transform()->position() + kDisplayAbove,
                                       kToDisplaySeconds, false);
  }
}

// Decides whether the player can still get at a piece. One below kOffTheBench is lost wherever it
// is, one over the plate is always reachable, and elsewhere it has to be on screen.
bool SortingZone::IsWithinReach(const Ore& ore, const Bounds& sortingPlateBounds) const {
  const Vector3 p = ore.transform()->position();
  if (p.y < kOffTheBench) return false;
  if (IsInsideBoundary(p, sortingPlateBounds, 0.f)) return true;
  const GameFlow* game = GameFlow::Instance();
  const Camera* camera = game ? game->mainCamera.Get() : nullptr;
  // Without a camera visibility can't be judged, so the piece counts as reachable and is left
  // alone.
  if (!camera) return true;
  const Vector3 s = camera->WorldToScreenPoint(p);
  // The depth test comes first because a point behind the camera can still project to coordinates
  // within the screen.
  return s.z > 0.f && s.x > 0.f && s.x < static_cast<float>(Screen::width()) && s.y > 0.f &&
         s.y < static_cast<float>(Screen::height());
}

void SortingZone::ReturnStrayOres(const Bounds& sortingPlateBounds) {
  const Vector3 lo = sortingPlateBounds.min() - Vector3(kAreaMargin),
                hi = sortingPlateBounds.max() + Vector3(kAreaMargin);
  // Pieces destroyed in flight leave FlyBackRoutine before it takes them off this list, so they
  // are dropped here.
  std::erase_if(returningOres_, [](const Ref<Ore>& o) { return !o; });
  for (const Ref<Ore>& piece : nowOres) {
    Ore* ore = piece.Get();
    if (!ore || ore == selectedOre_.Get() || IsWithinReach(*ore, sortingPlateBounds)) continue;
    // A piece already on its way back is skipped; otherwise each frame would start another flight
    // for it.
    if (std::find(returningOres_.begin(), returningOres_.end(), piece) != returningOres_.end()) continue;
    // Still in the air it may yet land within reach.
    const Rigidbody* body = ore->ThisRb();
    // A moving piece gets time to land, but only while it is above the bench. Once it has fallen
    // below, it is fetched back however fast it moves.
    if (body && !body->isKinematic() && glm::length(body->velocity()) > kStillSpeed &&
        ore->transform()->position().y >= kOffTheBench)
      continue;
    // Clamping into the rectangle round the board's centre keeps the piece's side of the line.
    const Vector3 p = ore->transform()->position();
    // std::clamp needs its lower limit not to exceed the upper one, which std::max guarantees even
    // if the margin were to turn the rectangle inside out. With limits of -1 and 1, a piece at x
    // 1.4 comes back at x 1.
    const Vector3 target{std::clamp(p.x, lo.x, std::max(lo.x, hi.x)),
                         sortingPlateBounds.max().y + kReturnHeight,
                         std::clamp(p.z, lo.z, std::max(lo.z, hi.z))};
    returningOres_.push_back(piece);
    StartRoutine(FlyBackRoutine(piece, target));
    Log::Debug("sorting: a piece out of reach flies back onto the board");
  }
}

// Carries one piece to the target over kReturnSeconds and then lets it drop. The reference is
// taken by value and read again each frame, because the piece may be destroyed on the way.
Routine SortingZone::FlyBackRoutine(Ref<Ore> ore, Vector3 target) {
  Ore* start = ore.Get();
  if (!start) co_return;
  start->SetPhysics(false);
  const Vector3 from = start->transform()->position();
  float elapsed = 0.f;
  while (true) {
    Ore* now = ore.Get();
    if (!now) co_return;
    elapsed += Time::deltaTime();
    const float t = Clamp01(elapsed / kReturnSeconds);
    const float eased = t * t * (3.f - 2.f * t);
    // The path is a smoothstep with a parabola on top. A quarter of the way through the time the
    // piece has covered about 16 % of the distance at 75 % of the arc's height; halfway it is at
    // 50 % and full height.
    now->transform()->SetPosition(from + (target - from) * eased +
                                  Vector3(0.f, kReturnArc * 4.f * t * (1.f - t), 0.f));
    if (t >= 1.f) break;
    co_await NextFrame();
  }
  if (Ore* landed = ore.Get()) {
    landed->SetPhysics(true);
    if (Rigidbody* body = landed->ThisRb()) {
      // Clearing both velocities makes the piece drop straight down instead of carrying on with an
      // earlier throw.
      body->SetVelocity(Vector3(0.f));
      body->SetAngularVelocity(Vector3(0.f));
    }
  }
  // Once off the list, the piece can be fetched again if it strays another time.
  std::erase(returningOres_, ore);
}

// Splits the pieces at the end of the step: wrong ones pass to the stage's leftovers and leave
// nowOres, right ones start their flight to the bowl. Returns how many stay in the list, from
// which StepRoutine works out its wait.
int SortingZone::SendOresAway() {
  LevelStage* stage = stageManager.Get();
  OreBowlInfo* bowl = stage ? stage->nowOreBowlInfo.Get() : nullptr;
  Transform* leftovers = stage ? stage->notImprotantEnv.Get() : nullptr;
  // Walking backwards keeps the erasing simple: removing an entry shifts only those already
  // visited. Entries whose piece is gone are removed too.
  for (size_t i = nowOres.size(); i-- > 0;) {
    Ore* ore = nowOres[i].Get();
    if (ore && ore->isAnswer) continue;
    if (ore) ore->transform()->SetParent(leftovers, true);
    nowOres.erase(nowOres.begin() + static_cast<long>(i));
  }
  if (!bowl) return static_cast<int>(nowOres.size());
  const Vector3 b = bowl->transform()->position();
  int i = 0;
  for (const Ref<Ore>& piece : nowOres) {
    Ore* ore = piece.Get();
    if (!ore) continue;
    ore->transform()->SetParent(bowl->transform(), true);
    const Vector3 r = InsideUnitSphere();
    // Only the sideways parts of the random point are used, so the targets scatter round the
    // bowl's centre at one common height.
    const Vector3 target = b + kToBowlAbove + Vector3(r.x * kToBowlScatter, 0.f, r.z * kToBowlScatter);
    ore->StartRoutine(ore->MoveOreToBowlRoutine(target, StaticMethod::RandomRotation(), kToBowlSeconds,
                                                static_cast<float>(i) * kToBowlStagger));
    ++i;
  }
  return static_cast<int>(nowOres.size());
}

// Stops a spawn still under way before starting the next, so two runs don't drop pieces at once.
// Pieces already dropped stay in nowOres.
void SortingZone::OreSpawn(Ore* oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnStandardPos) {
  if (nowAnswerOreSpawnRoutine) StopRoutine(nowAnswerOreSpawnRoutine);
  nowAnswerOreSpawnRoutine =
      StartRoutine(OreSpawnRoutine(oreToSpawn, isAnswer, spawnCount, spawnStandardPos));
}

// Drops spawnCount copies of the template one by one and adds each to nowOres. The template, stage
// and bowl are looked up again for every piece, since any of them may go during the interval
// between two drops.
Routine SortingZone::OreSpawnRoutine(Ref<Ore> oreToSpawn, bool isAnswer, int spawnCount, Vector3 spawnPos) {
  for (int i = 0; i < spawnCount; ++i) {
    const Ore* original = oreToSpawn.Get();
    const LevelStage* stage = stageManager.Get();
    OreBowlInfo* bowl = stage ? stage->nowOreBowlInfo.Get() : nullptr;
    if (!original) {
      Log::Error("sorting: no ore template to spawn pieces from");
      co_return;
    }
    GameObject* copy = Instantiate(original->gameObject(), stage ? stage->stageEnv.Get() : nullptr);
    const float s = Random::Range(kSpawnScaleMin, kSpawnScaleMax);
    copy->transform()->SetLocalScale(Vector3(s));
    copy->transform()->SetPosition(spawnPos + kSpawnOffsets[i % 4]);
    // As children of the bowl the pieces travel with it to the board;
    // PouringOresToSortingPlateRoutine later hands them to the plate.
    if (bowl) copy->transform()->SetParent(bowl->transform(), true);
    copy->SetActive(true);
    PlaySound(SoundName::OreDrop);
    Ore* ore = copy->GetComponent<Ore>();
    ore->InitializeOre(isAnswer, Vector3(s));
    nowOres.push_back(ore);
    co_await WaitSeconds(kSpawnInterval);
  }
}

// Supplies the right pieces from the mission's target ore without asking the player, and records
// that ore as the sword's pair. The wrong ore is used only for the marks, the line and the
// displays; none of its pieces are dropped here.
Routine SortingZone::AutoOreSpawnIfOreDontExist() {
  const MissionManager* missions = MissionManager::Instance();
  const MissionTarget* target = missions ? missions->nowMissionTarget() : nullptr;
  const ItemData* rightItem = target ? target->ore.Get() : nullptr;
  const ResourceManager* resources = ResourceManager::Instance();
  const Ref<Ore> right = rightItem ? rightItem->GetComponent<Ore>() : nullptr;
  const GameObject* wrongTemplate = resources ? resources->wrongOreTemplate.Get() : nullptr;
  const Ref<Ore> wrong = wrongTemplate ? wrongTemplate->GetComponent<Ore>() : nullptr;
  co_await OreSpawnRoutine(right, true, kPiecesPerKind, SpawnPoint());
  SettingForSortingZone(right.Get(), wrong.Get());
  if (SwordSet* sword = stageManager ? stageManager->nowSwordSet.Get() : nullptr; sword && rightItem)
    sword->pairedOreUniqueIndex = rightItem->uniqueIndex;
  co_await WaitSeconds(kAutoSpawnSettleSeconds);
}

void SortingZone::SettingForSortingZone(const Ore* ore_answer, const Ore* ore_notAnswer) {
  const Ore* answer = ore_answer;
  const Ore* wrong = ore_notAnswer;
  // A missing ore gives white and passes null on, so its display gets a coloured bar without a
  // model and its mark is hidden.
  const Color answerColor = answer ? answer->SharedMetalColor() : Color::White();
  const Color wrongColor = wrong ? wrong->SharedMetalColor() : Color::White();
  if (LineRenderer* line = sortingLine.Get()) {
    line->material()->SetColor("_LineColor1", answerColor);
    line->material()->SetColor("_LineColor2", wrongColor);
  }
  MarkSide(sideMark_Answer.Get(), answer);
  MarkSide(sideMark_notAnswer.Get(), wrong);
  if (SortingDisplayer* display = sortingDisplayer_Answer.Get())
    display->InitializeSortingDisplayer(ore_answer, answerColor, sortingDisplaColor_InCompleted);
  if (SortingDisplayer* display = sortingDisplayer_notAnswer.Get())
    display->InitializeSortingDisplayer(ore_notAnswer, wrongColor, sortingDisplaColor_InCompleted);
}

// Moves the bowl from where it is now to a world position and a local rotation, following the
// named curve, or at constant speed if there is none. totalTime must be above zero because the
// progress is divided by it.
Routine SortingZone::MoveOreBowlRoutine(Vector3 targetPos, Quaternion targetRot, float totalTime,
                                        CurvName animCurv) {
  const Ref<OreBowlInfo> bowl = stageManager ? stageManager->nowOreBowlInfo : Ref<OreBowlInfo>();
  const OreBowlInfo* start = bowl.Get();
  if (!start) co_return;
  const Vector3 p0 = start->transform()->position();
  const Quaternion r0 = start->transform()->localRotation();
  const CurveManager* curves = CurveManager::Instance();
  const CurvPlan* plan = curves ? curves->GetCurvPlan(animCurv) : nullptr;
  float elapsed = 0.f;
  while (true) {
    OreBowlInfo* now = bowl.Get();
    if (!now) co_return;
    elapsed += Time::deltaTime();
    const float t = elapsed / totalTime;
    const float c = plan ? plan->animCurv.Evaluate(t) : t;
    now->transform()->SetPosition(p0 + (targetPos - p0) * Clamp01(c));
    now->transform()->SetLocalRotation(Nlerp(r0, targetRot, c));
    if (t > 1.f) break;
    co_await NextFrame();
  }
}

// Brings the bowl to the board, tips it, lifts it away and sends it to the coals. Each move starts
// from the pose the last one left, so their order matters.
Routine SortingZone::PouringOresToSortingPlateRoutine(Ref<Transform> sortingTr, Ref<Transform> meltingTr) {
  if (!sortingTr || !meltingTr) co_return;
  // The pieces ride in the bowl to the board (as its children, moved with it), then settle in it.
  for (const Ref<Ore>& piece : nowOres)
    if (Ore* ore = piece.Get()) ore->SetPhysics(false);
  co_await MoveOreBowlRoutine(sortingTr->position(), kIdentityRotation, kBowlToBoardSeconds,
                              CurvName::EaseOut);
  for (const Ref<Ore>& piece : nowOres)
    if (Ore* ore = piece.Get()) ore->SetPhysics(true);
  co_await WaitSeconds(kBowlSettleSeconds);
  if (!sortingTr) co_return;
  PlaySound(SoundName::BowlTip);
  // The position is the one just reached, so this move only tips the bowl.
  co_await MoveOreBowlRoutine(sortingTr->position(), sortingTr->localRotation(), kBowlTipSeconds,
                              CurvName::EaseOut);
  for (const Ref<Ore>& piece : nowOres) {
    Ore* ore = piece.Get();
    if (!ore) continue;
    // The pieces must change parent before the bowl leaves, or it would carry them off again.
    ore->transform()->SetParent(sortingPlate.Get(), true);
    if (Rigidbody* rb = ore->ThisRb())
      rb->AddForce(kTipOutImpulse + Vector3(0.f, 0.f, Random::Range(-kTipOutSpread, kTipOutSpread)),
                   ForceMode::Impulse);
  }
  PlaySound(SoundName::OreDrop);
  co_await WaitSeconds(kTipOutSeconds);
  if (!sortingTr || !meltingTr) co_return;
  // The bowl keeps its tilt while it lifts and is set upright only on the way to the coals.
  co_await MoveOreBowlRoutine(sortingTr->position() + kBowlLiftOff, sortingTr->localRotation(),
                              kBowlLiftSeconds, CurvName::EaseOut);
  if (!meltingTr) co_return;
  if (Collider* gate = sortingGate.Get()) gate->SetEnabled(true);
  co_await MoveOreBowlRoutine(meltingTr->position(), kIdentityRotation, kBowlToCoalsSeconds,
                              CurvName::EaseIn);
}

Routine SortingZone::SetScaleSortingLineRoutine(bool b, float totalTime) {
  const Ref<LineRenderer> line = sortingLine;
  if (!line) co_return;
  line->gameObject()->SetActive(true);
  // Starting from the present widths lets the same routine widen the line and shrink it to
  // nothing, without a jump.
  const float startWidth = line->startWidth, endWidth = line->endWidth;
  const float target = b ? kLineWidth : 0.f;
  float elapsed = 0.f;
  while (true) {
    LineRenderer* now = line.Get();
    if (!now) co_return;
    elapsed += Time::deltaTime();
    const float t = elapsed / totalTime;
    now->startWidth = Lerp(startWidth, target, t);
    now->endWidth = Lerp(endWidth, target, t);
    if (t > 1.f) break;
    co_await NextFrame();
  }
}

// Picks the living pieces of one kind. The pointers are plain ones, so use the list at once and
// don't keep it across a wait.
std::vector<Ore*> SortingZone::GetOresList(const std::vector<Ref<Ore>>& ores, bool isAnswer) {
  std::vector<Ore*> out;
  for (const Ref<Ore>& piece : ores)
    if (Ore* ore = piece.Get(); ore && ore->isAnswer == isAnswer) out.push_back(ore);
  return out;
}

namespace {

// The share of `pieces` strictly on their own side; 0 for none.
template <class OnSide>
float ShareOnSide(const std::vector<Ore*>& pieces, OnSide onSide) {
  if (pieces.empty()) return 0.f;
  const auto sorted = std::count_if(pieces.begin(), pieces.end(), onSide);
  // With 3 of 4 pieces on their side this is 0.75, the fill the display then eases towards.
  return static_cast<float>(sorted) / static_cast<float>(pieces.size());
}

}  // namespace

float SortingZone::SortingComepletePerone_Answer() const {
  return ShareOnSide(GetOresList(nowOres, true), [&](const Ore* o) { return SideOf(*o) > 0.f; });
}

float SortingZone::SortingComepletePerone_NotAnswer() const {
  return ShareOnSide(GetOresList(nowOres, false), [&](const Ore* o) { return SideOf(*o) < 0.f; });
}

// Looks for pieces on the wrong side rather than counting those on the right one. A piece exactly
// on the line therefore doesn't block completion, though it adds nothing to the bar, and an empty
// list counts as complete.
bool SortingZone::IsSortingCompleted_Answer() const {
  const std::vector<Ore*> right = GetOresList(nowOres, true);
  return std::none_of(right.begin(), right.end(), [&](const Ore* o) { return SideOf(*o) < 0.f; });
}

bool SortingZone::IsSortingCompleted_NotAnswer() const {
  const std::vector<Ore*> wrong = GetOresList(nowOres, false);
  return std::none_of(wrong.begin(), wrong.end(), [&](const Ore* o) { return SideOf(*o) > 0.f; });
}

// Compares x and z only, so a piece in the air over the plate counts as inside, while one exactly
// on the edge doesn't. A negative length shrinks the rectangle: 0 to 2 with -0.15 becomes 0.15 to
// 1.85.
bool SortingZone::IsInsideBoundary(const Vector3& point, const Bounds& meshBounds,
                                   float forgiveBoundaryLength) {
  const Vector3 lo = meshBounds.min() - Vector3(forgiveBoundaryLength),
                hi = meshBounds.max() + Vector3(forgiveBoundaryLength);
  return lo.x < point.x && point.x < hi.x && lo.z < point.z && point.z < hi.z;
}

bool SortingZone::IsAllOresAreInBoundary() const {
  const Bounds plate = PlateBounds();
  return std::all_of(nowOres.begin(), nowOres.end(), [&](const Ref<Ore>& piece) {
    const Ore* ore = piece.Get();
    // A piece that no longer exists counts as inside, so it can't keep the step from ending.
    return !ore || IsInsideBoundary(ore->transform()->position(), plate, 0.f);
  });
}

}  // namespace hs
