/*
 * Checks which graphics a screen point hits and in what order. The tests lay out boxes around the
 * canvas centre, then pass pixel points to RaycastAll and compare the hit names as an ordered
 * list, topmost first. Box sizes are in canvas units but points are in pixels, so a pixel offset
 * counts double.
 */
#include "CanvasFixture.h"
#include "engine/canvas/RectMask2D.h"

namespace hs {
namespace {

using testing::CanvasTest;

std::vector<std::string> Names(const std::vector<Graphic*>& hits) {
  std::vector<std::string> out;
  for (const Graphic* g : hits) out.push_back(g->gameObject()->name());
  return out;
}

// Canvas centre is (270, 480) in pixels; one canvas unit is half a pixel.
constexpr Vector2 kCentre{270, 480};

TEST_F(CanvasTest, TopmostFirstInHierarchyOrder) {
  RectTransform* back = AddBox("Back", {0, 0}, {400, 400});
  AddBox("Child", {0, 0}, {100, 100}, back->transform());
  AddBox("Front", {50, 0}, {200, 200});
  EXPECT_EQ(Names(system().RaycastAll(kCentre)), (std::vector<std::string>{"Front", "Child", "Back"}));
  // 80 pixels left is 160 units: inside Back's half-width of 200, but past Child's left edge at
  // -50 and Front's, also at -50.
  EXPECT_EQ(Names(system().RaycastAll(kCentre + Vector2(-80, 0))), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(system().RaycastAll({5, 5}).empty());
}

// The three later boxes match Back in size and would precede it in the list if they were not
// skipped.
TEST_F(CanvasTest, RaycastTargetInactiveAndDisabledPassThrough) {
  AddBox("Back", {0, 0}, {400, 400});
  RectTransform* glass = AddBox("Glass", {0, 0}, {400, 400});
  glass->GetComponent<Image>()->raycastTarget = false;
  RectTransform* hidden = AddBox("Hidden", {0, 0}, {400, 400});
  hidden->gameObject()->SetActive(false);
  RectTransform* off = AddBox("Off", {0, 0}, {400, 400});
  off->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(Names(system().RaycastAll(kCentre)), (std::vector<std::string>{"Back"}));
}

TEST_F(CanvasTest, MaskClipsHitsOutsideIt) {
  RectTransform* viewport = AddBox("Viewport", {0, 0}, {200, 200});
  viewport->gameObject()->AddComponent<RectMask2D>();
  AddBox("Wide", {0, 0}, {1000, 100}, viewport->transform());
  EXPECT_EQ(Names(system().RaycastAll(kCentre)), (std::vector<std::string>{"Wide", "Viewport"}));
  // 200 pixels is 400 units, inside Wide's half-width of 500 but beyond the viewport's 100.
  EXPECT_TRUE(system().RaycastAll(kCentre + Vector2(200, 0)).empty()) << "the wide child is cut at the mask";
}

TEST_F(CanvasTest, HigherSortingOrderCanvasIsOnTop) {
  GameObject* overlayRoot = scene.CreateGameObject("Overlay");
  overlayRoot->AddComponent<RectTransform>();
  overlayRoot->AddComponent<Canvas>()->sortingOrder = 5;
  AddBox("Popup", {0, 0}, {100, 100}, overlayRoot->transform());
  canvas->sortingOrder = 0;
  AddBox("Hud", {0, 0}, {100, 100});
  EXPECT_EQ(Names(system().RaycastAll(kCentre)), (std::vector<std::string>{"Popup", "Hud"}));
  overlayRoot->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(Names(system().RaycastAll(kCentre)), (std::vector<std::string>{"Hud", "Popup"}));
}

TEST_F(CanvasTest, RotatedElementIsHitByItsShape) {
  RectTransform* bar = AddBox("Bar", {0, 0}, {400, 40});
  bar->transform()->SetLocalEulerAngles({0, 0, 90});
  // Upright, the bar reaches 200 units up and 20 sideways, so an offset of 180 units hits
  // vertically and misses horizontally.
  EXPECT_EQ(system().RaycastAll(kCentre + Vector2(0, 90)).size(), 1u);
  EXPECT_TRUE(system().RaycastAll(kCentre + Vector2(90, 0)).empty());
}

}  // namespace
}  // namespace hs
