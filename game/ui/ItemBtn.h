#pragma once
// One button of an item list: the item's picture and frame, and one of four states. Locked items
// show a lock; Normal ores and handles that are not owned show their price; the level's video offer
// shows the video badge; owned (or video-unlocked) items can be selected.
//
//   ItemBtn* btn = Instantiate(plan->btnTemplate.Get(), strip)->GetComponent<ItemBtn>();
//   btn->InitializeBtn(item, isRVdecided);   // shows the state, starts the badge's display routine
//   btn->OnClickedBtn();                     // what a tap does depends on the state
//
// A video unlock lives on the button only, so it lasts until the list is rebuilt for the next
// level. Coin purchases are stored at once. Each button also names its item and marks the one the
// level's order asks for; a tap on a locked item is answered (LockedFeedback) with what would
// unlock it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/anim/SimpleRotating.h"
#include "game/items/ItemData.h"
#include "game/items/ItemEnums.h"

namespace hs {

class ItemScrollView;

enum class BtnStatus : int32_t { JustLocked = 0, CoinUnlockable = 1, RVUnlockable = 2, Unlocked = 3 };

template <>
struct EnumNames<BtnStatus> {
  static constexpr std::pair<BtnStatus, const char*> table[] = {{BtnStatus::JustLocked, "JustLocked"},
                                                                {BtnStatus::CoinUnlockable, "CoinUnlockable"},
                                                                {BtnStatus::RVUnlockable, "RVUnlockable"},
                                                                {BtnStatus::Unlocked, "Unlocked"}};
};

class ItemBtn final : public ComponentT<ItemBtn> {
 public:
  static constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.f};
  // The video badge: full size and white while a video is ready, smaller and dimmed while loading.
  static constexpr Color kActiveColor{1.f, 1.f, 1.f, 1.f};
  static constexpr Color kLoadingColor{0.89f, 0.89f, 0.89f, 1.f};
  static constexpr float kActiveScale = 1.f;
  static constexpr float kLoadingScale = 0.6f;

  bool isUnlockedForThisLevel = false;  // by a rewarded video; this button only
  // Content (the template).
  ItemType itemType = ItemType::SwordSet;  // picks the parent list
  Ref<Image> previewImg;
  Ref<Image> background;
  Ref<Image> lockImg;
  Ref<Image> checkImg;
  std::shared_ptr<const Sprite> sprite_normal;  // frame of Normal items
  std::shared_ptr<const Sprite> sprite_unique;  // frame of Unique items
  Ref<Image> buttonBackground;                  // backing of the price or the video badge
  Ref<Transform> coinAndPriceParent;            // may be absent
  Ref<Image> rvImageParent;
  Ref<SimpleRotating> loadingCircle;  // shown while no video is ready
  std::vector<Ref<Text>> unlockMentTexts;
  Ref<Text> priceText;   // may be absent
  Ref<Text> nameText;    // the item's name; may be absent
  Ref<Image> orderMark;  // shown on the item the order asks for; may be absent
  // State.
  bool isSelected = false;
  bool btnAvailable = false;  // clicks are taken once initialised
  BtnStatus nowBtnStatus = BtnStatus::JustLocked;
  Ref<ItemData> nowItemData;
  bool isRVdecided = false;  // the level's video-unlock offer
  RoutineHandle rewardDisplayRoutine;

  bool IsSwordSetBtn() const { return itemType == ItemType::SwordSet; }
  // The list UIManager names for this button's item type; nullptr when there is none.
  ItemScrollView* ParentItemScrollView() const;

  void InitializeBtn(ItemData* item, bool isRVdecided);
  // Shows the selection mark, works out the state from ownership, coins and the video offer, and
  // greys what cannot be paid for.
  void Refresh();
  void SetBtnStatus(BtnStatus status);
  void ColorGrayIfNotPurchasable(bool isPurchasable);
  // Buys the item with `payment` coins when they cover it (stored at once) and refreshes.
  void UnlockIfPurchasable(int payment);

  // What a tap on the locked item says: its price while coins fall short, else where it comes from.
  std::string LockedWords() const;

  // Bound to the button.
  void OnClickedBtn();
  // The broker's report that this button's video was watched.
  void WhenSuccessRVBtn();

  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("previewImg", previewImg);
    r("background", background);
    r("lockImg", lockImg);
    r("checkImg", checkImg);
    r("buttonBackground", buttonBackground);
    r("rvImageParent", rvImageParent);
    r("loadingCircle", loadingCircle);
  }
  void VisitRefs(RefVisitor& v) override {
    v(previewImg, background, lockImg, checkImg, buttonBackground, coinAndPriceParent, rvImageParent,
      loadingCircle, unlockMentTexts, priceText, nameText, orderMark, nowItemData, rewardDisplayRoutine);
  }

 private:
  void ApplyRewardLook(bool ready);
  void AnswerLockedTap();
  Routine RewardDisplayRoutine();
};

}  // namespace hs
