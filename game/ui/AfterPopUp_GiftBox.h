#pragma once
// The gift-box pop-up: a 3 x 3 grid of closed boxes and a row of keys. One box holds the best
// reward (a locked Unique handle or ore, or 600 coins when none is left), the other eight 50 to
// 140 coins. Each key opens one box; when the keys run out with boxes still closed, a video
// refills them, as often as boxes remain.
//
//   giftBox->InitializePanel();
//   co_await giftBox->StartRoutine(giftBox->PopUpRoutine());
//
// Rewards are granted the moment a box opens; leaving early forfeits the closed boxes.

#include <cstdint>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/items/ItemData.h"
#include "game/ui/GiftBoxBtn.h"
#include "game/ui/SimpleUISystem.h"

namespace hs {

class AfterPopUp_GiftBox final : public ComponentT<AfterPopUp_GiftBox> {
 public:
  enum class PopUpStepName : int32_t {
    None = 0,
    SelectGiftBoxBtn = 1,
    SuggestAddMoreKey = 2,
    AfterAllBoxesOpened = 3
  };
  // Accepted is never set.
  enum class ExitTypeName : int32_t { None = 0, Accepted = 1, Denied = 2, ContinueAfterAllBoxesOpened = 3 };
  static constexpr int kNoCandidateCoins = 600;
  static constexpr float kGridSpacing = 300.f;

  // Content.
  Ref<SimpleUISystem> simpleUISystem;
  Ref<GameObject> giftBoxBtnTemplate;  // carries a GiftBoxBtn
  Ref<Image> bestRewardDisplayerImg;
  Ref<Transform> giftBoxBtnSpawnTr;
  std::vector<Ref<Image>> keyImgs;
  int initialKeyCount = 3;

  std::vector<Ref<GiftBoxBtn>> giftBoxBtns;
  int nowKeyCount = 0;
  ExitTypeName nowExitTypeName = ExitTypeName::None;

  void InitializePanel();
  Routine PopUpRoutine();

  void SetKeyCount(int n);
  void WhenSelectedBtn(GiftBoxBtn* box);
  // Grants a box's reward: a handle or ore becomes owned, coins are added.
  void GiveReward(const GiftBoxBtn& box);
  // A locked Unique handle or ore drawn uniformly, or null when none is left (600 coins then).
  ItemData* GetRandomItemData() const;
  bool IsAllBoxOpened() const;

  void OnClickedBtn_ContinueBtn() { nowExitTypeName = ExitTypeName::ContinueAfterAllBoxesOpened; }
  void OnClickedBtn_SuggestMoreKeyRV();
  void OnClickedBtn_NoThanks() { nowExitTypeName = ExitTypeName::Denied; }
  void WhenSuccess_SuggestMoreKeyRV();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("simpleUISystem", simpleUISystem);
    r("giftBoxBtnTemplate", giftBoxBtnTemplate);
    r("bestRewardDisplayerImg", bestRewardDisplayerImg);
    r("giftBoxBtnSpawnTr", giftBoxBtnSpawnTr);
    r.NonEmpty("keyImgs", keyImgs);
  }
  void VisitRefs(RefVisitor& v) override {
    v(simpleUISystem, giftBoxBtnTemplate, bestRewardDisplayerImg, giftBoxBtnSpawnTr, keyImgs, giftBoxBtns);
  }

 private:
  void ShowStep(PopUpStepName step);
};

}  // namespace hs
