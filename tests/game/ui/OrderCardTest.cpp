// The order card on the shipped game scene: shown by the steps that choose parts, showing the
// order's sword, ore and handle, and clear of the HUD's other top displays at any window shape.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Font.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/TextLayout.h"
#include "engine/render/Screen.h"
#include "game/items/CatalogueEntry.h"
#include "game/ui/OrderCard.h"
#include "tests/game/ui/ItemListFixture.h"

namespace hs {
namespace {

// Finds the card in the shipped scene and measures it in screen space. The lookup has to include
// inactive objects, since the card starts hidden.
class OrderCardTest : public testing::ItemListTest {
 protected:
  OrderCard* Card() const { return scene.FindObjectOfType<OrderCard>(true); }
  static Rect ScreenRectOf(const Transform* tr) {
    return tr->gameObject()->GetComponent<RectTransform>()->screenRect();
  }
  // The shared area in square pixels; rects that only touch along an edge give 0 and count as
  // clear.
  static float Overlap(const Rect& a, const Rect& b) {
    const Rect i = a.Intersect(b);
    return i.width() * i.height();
  }
};

TEST_F(OrderCardTest, TheStepsThatChoosePartsShowIt) {
  const OrderCard* card = Card();
  ASSERT_NE(card, nullptr);
  // Walks every StepName value, so a step without a plan fails here, as does one that lists the
  // card without choosing parts.
  for (StepName step : EnumValues<StepName>()) {
    const StepPlan* plan = stage->GetStepPlan(step);
    ASSERT_NE(plan, nullptr) << ToString(step);
    bool listed = false;
    for (const Ref<GameObject>& object : plan->sceneObjects)
      listed = listed || object.Get() == card->gameObject();
    const bool choosesParts =
        step == StepName::SwordSelect || step == StepName::Sorting || step == StepName::HandleMaking;
    EXPECT_EQ(listed, choosesParts) << ToString(step);
  }
  EXPECT_FALSE(card->gameObject()->activeSelf()) << "hidden while the order's pop-up is up";
}

TEST_F(OrderCardTest, ItShowsTheOrdersSwordOreAndHandle) {
  OrderCard* card = Card();
  // The card is filled when it is shown, so it must be active before its pictures and name are
  // compared with the order.
  card->gameObject()->SetActive(true);
  const MissionTarget* target = missions->nowMissionTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(card->swordImg->sprite, target->swordSet->repSpr);
  EXPECT_EQ(card->handleImg->sprite, target->bladeHandle->repSpr);
  EXPECT_EQ(card->oreSwatch->color, target->ore->GetComponent<CatalogueEntry>()->color);
  EXPECT_EQ(card->nameText->text, target->swordSet->GetComponent<CatalogueEntry>()->displayName);

  // A later order, with the longest name a list can ask for, shows on the next showing and fits.
  card->gameObject()->SetActive(false);
  // Changes the order in place while the card is hidden; the new name can only appear if the next
  // activation reads the order again.
  Offer(ItemType::SwordSet, 1);  // "Oakheart Broadsword"
  card->gameObject()->SetActive(true);
  EXPECT_EQ(card->nameText->text, "Oakheart Broadsword");
  const Rect line = card->nameText->rectTransform()->rect();
  EXPECT_LE(LayoutText(Font::DefaultText(), card->nameText->text, card->nameText->settings(), line).size.x,
            line.width());
}

TEST_F(OrderCardTest, ItKeepsClearOfTheLevelTheCoinsAndTheStepBar) {
  const Transform* card = Card()->transform();
  const Transform* hud = card->parent();
  // Two portrait sizes of the same 9:16 shape, to test scaling, and one landscape size, to test a
  // different shape.
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1366, 768}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Screen::SetSize(width, height);
    // One frame lets the canvas lay itself out for the new size before any rect is read.
    Frames(1);
    const Rect at = ScreenRectOf(card);
    // An empty rect would overlap nothing and pass every check below, so the card must have some
    // width first.
    EXPECT_GT(at.width(), 0.f);
    EXPECT_GE(at.min.x, 0.f);
    EXPECT_LE(at.max.y, static_cast<float>(height));
    for (const char* other : {"Level Backdrop", "Coin Backdrop"}) {
      const Transform* display = hud->Find(other);
      ASSERT_NE(display, nullptr) << other;
      EXPECT_EQ(Overlap(at, ScreenRectOf(display)), 0.f) << other;
    }
    const Transform* bar = ui->stepProgressBar->transform()->Find("Background");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Overlap(at, ScreenRectOf(bar)), 0.f) << "the step bar";
  }
  // The size is set through a static call and not on the fixture, so it is put back to 540 by 960
  // at the end.
  Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace hs
