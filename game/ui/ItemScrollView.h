#pragma once
// One item selection list on the HUD: a horizontal strip of ItemBtns on a dark backdrop, and a
// Next button that appears after the first choice. Choosing an item applies it to the sword being
// forged at once (a new blade, new ore pieces, a new handle); Next ends the choice.
//
//   list->InitializeSimpleScrollView(ItemType::Ore, items);    // once per level, in display order
//   list->SetOn(true, false, true);                            // a step opens it and waits
//   co_await list->StartRoutine(list->AwaitNextBtnClickedRoutine());
//   const ItemData* chosen = list->nowItemBtn->nowItemData.Get();
//
// The buttons, the selection, the Next flag and video unlocks belong to one level: the next build
// destroys and recreates them.

#include <vector>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScrollRect.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/anim/SimpleAnim.h"
#include "game/items/ItemData.h"
#include "game/items/ItemEnums.h"

namespace hs {

class ItemBtn;
class LevelStage;

class ItemScrollView final : public ComponentT<ItemScrollView> {
 public:
  static constexpr float kStripMargin = 20.f;  // canvas units before the first button

  Ref<LevelStage> stageManager;  // taken on first use: the lists are made before the stage
  // Content.
  Ref<ScrollRect> scrollRect;
  Ref<RectTransform> btnContent;  // the strip that holds the buttons
  Ref<SimpleAnim> nextBtn;
  Ref<SimpleAnim> blackPanel;  // the backdrop behind the list
  int itemCountPerPage = 4;
  // State.
  int totalPageCount = 1;
  std::vector<Ref<ItemBtn>> nowItemBtns;  // display order
  bool isNextBtnClicked = false;
  ItemType itemType = ItemType::SwordSet;
  Ref<ItemBtn> nowItemBtn;  // the selected button

  // Rebuilds the list for a level: one button per item, the level's video offer decided from the
  // mission, laid out along the strip; hidden until a step opens it.
  void InitializeSimpleScrollView(ItemType type, const ItemDataList& items);
  // The backdrop and the Next button, animated or at once.
  void SetOn(bool blackPanelOn, bool nextBtnOn, bool usePerformance);
  void RefreshAll();
  // Selects the button and applies its item to the working sword set.
  void SetSelectedBtn(ItemBtn* target);
  void SetSelectedOnlyOneBtn(ItemBtn* target);

  // Bound to the Next button; ignored while it is hidden.
  void OnClickedNextBtn();
  // Ends in the first frame (this one included) that finds Next pressed since the build.
  Routine AwaitNextBtnClickedRoutine();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("scrollRect", scrollRect);
    r("btnContent", btnContent);
    r("nextBtn", nextBtn);
    r("blackPanel", blackPanel);
  }
  void VisitRefs(RefVisitor& v) override {
    v(stageManager, scrollRect, btnContent, nextBtn, blackPanel, nowItemBtns, nowItemBtn);
  }

 private:
  LevelStage* Stage();
  void ReArrangeBtns(const std::vector<Ref<ItemBtn>>& buttons, int padding);
  void ApplySelection(const ItemData& item);
  void ApplyOre(const ItemData& item);
  void ApplyBladeHandle(const ItemData& item);
  void ApplySwordSet(const ItemData& item);
};

}  // namespace hs
