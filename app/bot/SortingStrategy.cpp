#include "app/bot/SortingStrategy.h"

#include <cmath>
#include <optional>

#include "app/bot/ScreenLook.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "game/flow/StageManager.h"
#include "game/forging/SortingZone.h"
#include "game/model/Ore.h"

namespace hs::bot {
namespace {

// A drag: the press, then the slide over the board, then a rest at the target before lifting.
constexpr int kSlideFrames = 12;
constexpr int kRestFrames = 14;
constexpr int kSettleFrames = 12;
// The dividing line counts as grown once this close to the zone's width.
constexpr float kLineWidthSlack = 0.01f;
// Where pieces go, in the board's frame: two rows of three in each half, inside its sorting area.
constexpr float kSafeFromLine = 0.15f;
constexpr Vector2 kTargets[] = {{-0.5f, 0.3f}, {0.f, 0.3f}, {0.5f, 0.3f},
                                {-0.5f, 0.7f}, {0.f, 0.7f}, {0.5f, 0.7f}};
constexpr float kTargetLift = 0.04f;  // in the board's frame: on its top
// A piece this far in from the board's edges (a negative margin) lies safely on it: looser than the
// zone's drag, which keeps a held piece kAreaMargin in, so a piece it let go of is left alone.
constexpr float kOnBoardMargin = -0.25f;
static_assert(SortingZone::kAreaMargin < kOnBoardMargin && kOnBoardMargin < 0.f);

const SortingZone* Zone() {
  const StageManager* stage = StageManager::Instance();
  return stage ? stage->SortingZone() : nullptr;
}

// The board shows its dividing line once the pieces are about to be tipped onto it; sorting starts
// when they lie on it.
bool BoardInPlay(const SortingZone& zone) {
  const LineRenderer* line = zone.sortingLine.Get();
  if (!line || line->startWidth < SortingZone::kLineWidth - kLineWidthSlack) return false;
  for (const Ref<Ore>& piece : zone.nowOres)
    if (const Ore* ore = piece.Get(); ore && ore->transform()->parent() == zone.sortingPlate.Get())
      return true;
  return false;
}

bool Misplaced(const SortingZone& zone, const Ore& ore) {
  const float side = zone.SideOf(ore);
  const bool wrongHalf = ore.isAnswer ? side < kSafeFromLine : side > -kSafeFromLine;
  const Transform* plate = zone.sortingPlate.Get();
  const Renderer* board = plate ? plate->gameObject()->GetComponent<Renderer>() : nullptr;
  const bool offBoard =
      board && !SortingZone::IsInsideBoundary(ore.transform()->position(), board->bounds(), kOnBoardMargin);
  return wrongHalf || offBoard;
}

}  // namespace

void SortingStrategy::Begin() {
  ores_.Begin();
  phase_ = Phase::Looking;
  phaseFrames_ = 0;
  dragsDone_ = 0;
  dragged_ = nullptr;
}

void SortingStrategy::Play(BotContext& bot) {
  if (ores_.Play(bot)) return;  // the ore list is showing: choose first
  const SortingZone* zone = Zone();
  if (!zone || !BoardInPlay(*zone)) return;
  ++phaseFrames_;
  const Ore* ore = dragged_.Get();
  switch (phase_) {
    case Phase::Looking:
      if (phaseFrames_ > kSettleFrames) StartDrag(bot);
      return;
    case Phase::Pressed:
    case Phase::Dragging: {
      const std::optional<Vector2> to = ScreenPoint(target_);
      if (!ore || !to) {
        bot.finger.Release();
        phase_ = Phase::Settling;
        phaseFrames_ = 0;
        return;
      }
      const std::optional<Vector2> from = ScreenPoint(ore->transform()->position());
      const float k = std::min(1.f, static_cast<float>(phaseFrames_) / kSlideFrames);
      bot.finger.MoveTo(from ? *from + (*to - *from) * k : *to);
      phase_ = Phase::Dragging;
      if (phaseFrames_ > kSlideFrames + kRestFrames) {
        bot.finger.Release();
        phase_ = Phase::Settling;
        phaseFrames_ = 0;
      }
      return;
    }
    case Phase::Settling:
      if (phaseFrames_ > kSettleFrames) {
        phase_ = Phase::Looking;
        phaseFrames_ = kSettleFrames;
      }
      return;
  }
}

void SortingStrategy::StartDrag(BotContext& bot) {
  const SortingZone* zone = Zone();
  const Transform* plate = zone ? zone->sortingPlate.Get() : nullptr;
  if (!plate) return;
  int rightIndex = 0, wrongIndex = 0;
  for (const Ref<Ore>& piece : zone->nowOres) {
    Ore* ore = piece.Get();
    if (!ore) continue;
    const int slot = ore->isAnswer ? rightIndex++ : wrongIndex++;
    if (!Misplaced(*zone, *ore)) continue;
    const std::optional<Vector2> at = ScreenPoint(ore->transform()->position());
    if (!at || !IsOpenGround(bot.scene, *at)) continue;
    const Vector2 spot = kTargets[(slot + dragsDone_) % 6];
    target_ = plate->TransformPoint({spot.x, kTargetLift, ore->isAnswer ? spot.y : -spot.y});
    dragged_ = ore;
    bot.finger.Press(*at);
    phase_ = Phase::Pressed;
    phaseFrames_ = 0;
    ++dragsDone_;
    return;
  }
}

}  // namespace hs::bot
