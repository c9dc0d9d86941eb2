/*
 * Exercises the static helpers that game code calls on canvas objects: the pointer test, the
 * recursive raycast switch and the edge setters. The fixture supplies a 540 by 960 screen at half
 * a pixel per canvas unit, so canvas sizes are halved in the expected screen positions.
 */
#include "game/anim/StaticMethodCanvas.h"

#include "CanvasFixture.h"
#include "engine/canvas/Text.h"

namespace hs {
namespace {

using testing::CanvasTest;

TEST_F(CanvasTest, PointerOverUiFollowsTheHitTest) {
  RectTransform* panel = AddBox("Panel", {0, 0}, {200, 200});
  // The middle of the screen, where the box lies; 200 units make it 100 pixels wide, far from the
  // corner point tested next.
  EXPECT_TRUE(StaticMethod::IsPointerOverUIObject({270, 480}));
  EXPECT_FALSE(StaticMethod::IsPointerOverUIObject({10, 10}));
  panel->GetComponent<Image>()->raycastTarget = false;
  EXPECT_FALSE(StaticMethod::IsPointerOverUIObject({270, 480}));
}

// A plain TEST with its own bare scene, because the fixture would bring a canvas along.
TEST(PointerOverUi, NoCanvasMeansNotOver) {
  Scene scene;
  EXPECT_FALSE(StaticMethod::IsPointerOverUIObject({10, 10}));
}

TEST_F(CanvasTest, RaycastTargetSetOnEveryImageBelowIncludingHidden) {
  RectTransform* popUp = AddBox("PopUp", {0, 0}, {400, 400});
  RectTransform* hidden = AddBox("Hidden", {0, 0}, {100, 100}, popUp->transform());
  hidden->gameObject()->SetActive(false);
  // Sits below an inactive object, so a walk that stopped at hidden objects would miss it.
  RectTransform* deep = AddBox("Deep", {0, 0}, {50, 50}, hidden->transform());
  auto* label = NewUiObject("Label", popUp->transform())->AddComponent<Text>();
  RectTransform* outside = AddBox("Outside", {0, 0}, {50, 50});
  StaticMethod::SetRayCastTargetRecursively(popUp->transform(), false);
  for (RectTransform* rt : {popUp, hidden, deep})
    EXPECT_FALSE(rt->GetComponent<Image>()->raycastTarget) << rt->name();
  EXPECT_TRUE(label->raycastTarget) << "only images";
  EXPECT_TRUE(outside->GetComponent<Image>()->raycastTarget);
  StaticMethod::SetRayCastTargetRecursively(nullptr, false);  // nothing for an absent parent
}

TEST_F(CanvasTest, EdgeSettersInsetAStretchedRectangle) {
  RectTransform* banner = AddBox("Banner", {0, 0}, {0, 0});
  banner->SetAnchors({0, 0}, {1, 1});
  banner->SetSizeDelta({0, 0});
  // With anchors at the parent's corners, zero size and position make the banner equal to its
  // parent, so each inset starts from zero.
  banner->SetAnchoredPosition({0, 0});
  RectTransformExtensions::SetLeft(banner, 10);
  RectTransformExtensions::SetRight(banner, 20);
  RectTransformExtensions::SetTop(banner, 30);
  RectTransformExtensions::SetBottom(banner, 40);
  EXPECT_EQ(banner->offsetMin(), Vector2(10, 40));
  // The upper corner moves inwards by negative offsets: right 20 and top 30 become (-20, -30),
  // which is 10 and 15 pixels on screen.
  EXPECT_EQ(banner->offsetMax(), Vector2(-20, -30));
  const Rect screen = banner->screenRect();  // half a pixel per unit
  EXPECT_EQ(screen.min, Vector2(5, 20));
  EXPECT_EQ(screen.max, Vector2(540 - 10, 960 - 15));
}

}  // namespace
}  // namespace hs
