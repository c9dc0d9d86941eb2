#pragma once
// The HUD's manager: it holds the displays that stay up during play (level and coin labels, the
// black fade panel, the white flash, the step bar, the level-cycle bar, the two gauges, the banner
// strip, where compliments appear) and the plans of the three item lists.
//
//   co_await UIManager::Instance()->BlackPanelRoutine(true, 1.f);   // to black, input blocked
//   UIManager::Instance()->stepProgressBar->SetIconStatus(step, IconStatusName::Cleared);

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/anim/SimpleAnim.h"
#include "game/items/HudLabels.h"
#include "game/items/ItemEnums.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/SimpleProgressBar.h"

namespace hs {

class ItemScrollView;

// One item selection list and how its buttons are made.
struct ItemScrollViewPlan {
  ItemType itemType = ItemType::SwordSet;  // the items the list offers
  Ref<ItemScrollView> itemScrollView;
  Ref<GameObject> btnTemplate;  // one ItemBtn
  int btnPadding = 0;           // canvas units between buttons

  void VisitRequiredRefs(RequiredRefs& r) const {
    r("itemScrollView", itemScrollView);
    r("btnTemplate", btnTemplate);
  }
  void VisitRefs(RefVisitor& v) { v(itemScrollView, btnTemplate); }
};

class UIManager final : public ComponentT<UIManager, HudLabels> {
 public:
  static UIManager* Instance();

  // Content.
  Ref<Canvas> mainCanvas;
  Ref<Image> blackPanel;
  Ref<SimpleAnim> flashPanel;
  Ref<Text> mainCoinText;
  Ref<Text> stageAttemptText;  // "LEVEL n"
  Ref<SimpleProgressBar> stepProgressBar;
  Ref<LevelProgressBar> levelProgressBar;
  Ref<SimpleGaugeBar> meltingGaugeBar;
  Ref<SimpleGaugeBar> drawingGaugeBar;
  Ref<SimpleGaugeBar> pouringGaugeBar;  // the mold's fill towards full
  Ref<Image> adBannerPanel;
  Ref<GameObject> complimentTemplate;  // a UI image; copies are made under complimentSpawnTr
  Ref<Transform> complimentSpawnTr;
  std::vector<ItemScrollViewPlan> itemScrollViewPlans;

  // The banner strip takes its height of 200 canvas units.
  void Start() override;

  // The reference resolution of the HUD canvas.
  float CanvasWidth() const;
  float CanvasHeight() const;
  ItemScrollViewPlan* GetItemScrollViewPlan(ItemType itemType);

  // The level label shows the stored play count + 1, the coin label the stored coins.
  void RefreshAllUI() override;
  Routine BlackPanelRoutine(bool isBlack, float totalTime);
  // Fades the panel's alpha to `targetAlpha`, blocking the pointer until it ends. The panel stays
  // active afterwards: black but not blocking, or transparent.
  Routine BlackPanelRoutine(float targetAlpha, float totalTime);
  // A white flash over the screen (the flash panel's On animation, unsmoothed), left out with reduced
  // motion on. Content calls it.
  void Flash();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("mainCanvas", mainCanvas);
    r("blackPanel", blackPanel);
    r("flashPanel", flashPanel);
    r("mainCoinText", mainCoinText);
    r("stageAttemptText", stageAttemptText);
    r("stepProgressBar", stepProgressBar);
    r("levelProgressBar", levelProgressBar);
    r("meltingGaugeBar", meltingGaugeBar);
    r("drawingGaugeBar", drawingGaugeBar);
    r("adBannerPanel", adBannerPanel);
    r("complimentTemplate", complimentTemplate);
    r("complimentSpawnTr", complimentSpawnTr);
    r.Records("itemScrollViewPlans", itemScrollViewPlans);
  }
  void VisitRefs(RefVisitor& v) override {
    v(mainCanvas, blackPanel, flashPanel, mainCoinText, stageAttemptText, stepProgressBar, levelProgressBar,
      meltingGaugeBar, drawingGaugeBar, pouringGaugeBar, adBannerPanel, complimentTemplate, complimentSpawnTr,
      itemScrollViewPlans);
  }
};

}  // namespace hs
