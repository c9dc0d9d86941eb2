/*
 * Turns a step's status into what its icon shows: a background sprite, a check mark and a scale
 * that a coroutine eases over several frames. InitializeIcon has to come first, because
 * SetIconStatus without an owning bar only records the status and returns. With a bar, each status
 * sets its scale through SetScale, which replaces the ease still running.
 */
#include "game/ui/SimpleProgressBarIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "game/ui/SimpleProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs {

// The bar is stored before SetIconStatus reads it. On an active icon the scale is zeroed at once,
// so the eased change to Disappeared has nothing to move.
void SimpleProgressBarIcon::InitializeIcon(SimpleProgressBar* bar, const IconPlan& plan) {
  parentSimpleProgressBar = bar;
  iconPlan = plan;
  SetScale(Vector3(0.f), false);
  if (Image* icon = iconImg.Get()) icon->sprite = plan.stepSpr;
  SetIconStatus(IconStatusName::Disappeared);
}

void SimpleProgressBarIcon::SetIconStatus(IconStatusName status) {
  status_ = status;
  const UIManager* ui = UIManager::Instance();
  const SimpleProgressBar* hudBar = ui ? ui->stepProgressBar.Get() : nullptr;
  const SimpleProgressBar* ownBar = parentSimpleProgressBar.Get();
  if (!ownBar) return;
  auto setBackground = [&](std::shared_ptr<const Sprite> SimpleProgressBar::*sprite) {
    if (Image* background = backgroundImg.Get(); background && hudBar) background->sprite = hudBar->*sprite;
  };
  auto showCheck = [&](bool shown) {
    if (Image* check = checkImg.Get()) check->gameObject()->SetActive(shown);
  };
  switch (status) {
    case IconStatusName::NotClearedYet:
      setBackground(&SimpleProgressBar::spr_notClearedYet);
      SetScale(Vector3(ownBar->iconScale_notClearedYet), true);
      showCheck(false);
      break;
    case IconStatusName::TargetIcon:
      setBackground(&SimpleProgressBar::spr_target);
      SetScale(Vector3(ownBar->iconScale_target), true);
      showCheck(false);
      break;
    case IconStatusName::Cleared:
      setBackground(&SimpleProgressBar::spr_cleared);
      SetScale(Vector3(ownBar->iconScale_cleared), true);
      showCheck(true);
      break;
    // The background and check mark keep their last look while the icon shrinks.
    case IconStatusName::Disappeared: SetScale(Vector3(0.f), true); break;
  }
}

void SimpleProgressBarIcon::SetScale(Vector3 target, bool animated) {
  // Stopped first, or two eases would write the same scale in turn.
  StopRoutine(nowScaleRoutine_);
  nowScaleRoutine_.Reset();
  if (!gameObject()->activeInHierarchy()) return;
  // The unanimated change is meant to be instant; a 1 ms ease would stall in a frame of zero time.
  if (!animated) {
    transform()->SetLocalScale(target);
    return;
  }
  nowScaleRoutine_ = StartRoutine(ScaleRoutine(target, 0.5f));
}

Routine SimpleProgressBarIcon::ScaleRoutine(Vector3 target, float duration) {
  Ref<Transform> tr = transform();
  const Vector3 start = tr->localScale();
  float clock = 0.f;
  for (;;) {
    // The transform may be gone after a wait, so the reference is tested on each pass.
    if (!tr) co_return;
    clock += Time::deltaTime();
    // With a duration of 0.5, a clock of 0.6 gives 1.2, clamped to 1, so the last step lands on
    // the target.
    tr->SetLocalScale(Lerp(start, target, Clamp01(clock / duration)));
    if (clock / duration > 1.f) co_return;
    co_await NextFrame();
  }
}

}  // namespace hs
