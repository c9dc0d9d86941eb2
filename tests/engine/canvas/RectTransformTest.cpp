/*
 * Checks how anchors, pivot, offsets and size turn into rectangles, both in canvas units and in
 * screen pixels. A table of layouts runs through one parameterised test, and separate tests cover
 * the setters, resizing, scaling, rotation and reparenting. The canvas measures 1080 x 1920 units
 * on a 540 x 960 screen, so pixel results are divided by 0.5 before they are compared with units.
 */
#include "engine/canvas/RectTransform.h"

#include <glm/gtc/epsilon.hpp>

#include "CanvasFixture.h"
#include "engine/math/Rotation.h"

namespace hs {
namespace {

using testing::CanvasTest;

// The tolerance of 0.001 absorbs float rounding on each axis; the label says which of a test's
// several checks failed.
void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The canvas is 1080 x 1920 units; the child sits in a 400 x 200 parent centred on the canvas.
struct LayoutCase {
  const char* name;
  // Anchors and pivot are fractions, of the parent and of the rectangle itself; position and size
  // delta are in canvas units.
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // The size delta is added to the span between the anchors: in the stretched case 400 - 20 = 380
  // wide and 200 - 40 = 160 tall.
  Vector2 expectSize;
  Vector2 expectMin;  // lower-left in canvas units from the canvas's lower-left corner
};

class RectLayoutTest : public CanvasTest, public ::testing::WithParamInterface<LayoutCase> {};

// Applies one table row to a child and compares its size, canvas rectangle and screen rectangle.
// In the top-left case the anchor point is (340, 1060), the position moves the pivot to (350,
// 1040), and a height of 50 below it puts the lower-left corner at (350, 990). With split anchors,
// x is 340 + 0.25 * 400 + 5 = 445.
TEST_P(RectLayoutTest, PlacesTheRectangle) {
  const LayoutCase& c = GetParam();
  RectTransform* parent = AddBox("Parent", {0, 0}, {400, 200});
  // The zero size and position are placeholders that the setters below replace.
  RectTransform* child = AddBox("Child", {0, 0}, {0, 0}, parent->transform());
  child->SetAnchors(c.anchorMin, c.anchorMax);
  child->SetPivot(c.pivot);
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPosition);
  ExpectNear(child->size(), c.expectSize, "size");
  ExpectNear(child->anchoredPosition(), c.anchoredPosition, "anchoredPosition reads back");
  ExpectNear(child->canvasRect().min, c.expectMin, "lower-left in canvas units");
  ExpectNear(child->canvasRect().size(), c.expectSize, "canvas size");
  // Screen pixels are canvas units times 0.5 on the 540 x 960 screen.
  const Rect screen = child->screenRect();
  ExpectNear(screen.min / 0.5f, c.expectMin, "lower-left");
  ExpectNear(screen.size() / 0.5f, c.expectSize, "screen size");
}

// Parent lower-left is at (340, 860) in canvas units.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {100, 50}, {490, 935}},
        LayoutCase{"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {100, 50}, {350, 990}},
        LayoutCase{"bottom-right, pivot centre",
                   {1, 0},
                   {1, 0},
                   {0.5f, 0.5f},
                   {0, 0},
                   {40, 40},
                   {40, 40},
                   {720, 840}},
        LayoutCase{"stretch both with insets",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {380, 160},
                   {350, 880}},
        LayoutCase{"stretch horizontally, top strip",
                   {0, 1},
                   {1, 1},
                   {0.5f, 1},
                   {0, 0},
                   {0, 30},
                   {400, 30},
                   {340, 1030}},
        LayoutCase{
            "split anchors", {0.25f, 0.5f}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {0, 20}, {200, 20}, {445, 965}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      // GoogleTest accepts letters, digits and underscores in these names, so other characters
      // become underscores. Names must still differ after that replacement.
      std::string name = info.param.name;
      // The cast to unsigned char matters because isalnum is undefined for negative values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST_F(CanvasTest, OffsetsMoveOneCornerOnly) {
  RectTransform* parent = AddBox("Parent", {0, 0}, {400, 200});
  RectTransform* child = AddBox("Child", {0, 0}, {0, 0}, parent->transform());
  child->SetAnchors({0, 0}, {1, 1});
  // An off-centre pivot, so that moving one corner must correct the anchored position by a
  // different share on each axis to leave the other corner in place.
  child->SetPivot({0.25f, 0.75f});
  child->SetSizeDelta({0, 0});
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  ExpectNear(child->offsetMin(), {10, 20}, "offsetMin");
  ExpectNear(child->offsetMax(), {-30, -40}, "offsetMax");
  // The insets take 10 + 30 from the width of 400 and 20 + 40 from the height of 200. The parent's
  // corners at (340, 860) and (740, 1060) move inwards by the same amounts.
  ExpectNear(child->size(), {360, 140}, "size");
  const Rect screen = child->screenRect();
  ExpectNear(screen.min / 0.5f, {350, 880}, "lower-left");
  ExpectNear(screen.max / 0.5f, {710, 1020}, "upper-right");
}

TEST_F(CanvasTest, SizeWithCurrentAnchorsKeepsThePivot) {
  RectTransform* parent = AddBox("Parent", {0, 0}, {400, 200});
  RectTransform* child = AddBox("Child", {0, 0}, {0, 0}, parent->transform());
  child->SetAnchors({0.25f, 0}, {0.75f, 1});
  child->SetPivot({0, 0.5f});
  child->SetAnchoredPosition({12, 0});
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
  child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 80);
  ExpectNear(child->size(), {50, 80}, "size");
  // The anchors span 0.5 * 400 = 200 by 200 units, so the delta is 50 - 200 = -150 and 80 - 200 =
  // -120.
  ExpectNear(child->sizeDelta(), {-150, -120}, "sizeDelta");
  ExpectNear(child->anchoredPosition(), {12, 0}, "pivot unchanged");
}

TEST_F(CanvasTest, ParentResizeKeepsAnchoredPosition) {
  RectTransform* parent = AddBox("Parent", {0, 0}, {400, 200});
  RectTransform* child = AddBox("Child", {0, 0}, {20, 20}, parent->transform());
  child->SetAnchors({1, 1}, {1, 1});
  child->SetAnchoredPosition({-10, -10});
  parent->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 600);
  ExpectNear(child->anchoredPosition(), {-10, -10}, "anchoredPosition");
  // The parent grows about its centre, so its right edge moves to 540 + 300 while its top stays at
  // 960 + 100; the child remains 10 units inside both.
  ExpectNear(child->screenRect().center() / 0.5f, {540 + 300 - 10, 960 + 100 - 10}, "follows the corner");
}

TEST_F(CanvasTest, WindowResizeKeepsTheLayout) {
  RectTransform* corner = AddBox("Corner", {0, 0}, {100, 100});
  corner->SetAnchors({0, 1}, {0, 1});
  corner->SetPivot({0, 1});
  corner->SetAnchoredPosition({20, -20});
  Screen::SetSize(1080, 1920);
  // The result is dropped: the call is there to bring the canvases up to the new screen size
  // before rectangles are read.
  system().Canvases();
  // The pivot lies 20 units below the top at 1900 and the box is 100 tall, hence 1800. At this
  // size one unit is one pixel.
  ExpectNear(corner->screenRect().min, {20, 1800}, "full size");
  Screen::SetSize(720, 1280);
  system().Canvases();
  ExpectNear(corner->screenRect().min / (720.f / 1080.f), {20, 1800}, "two-thirds size");
  ExpectNear(corner->canvasRect().min, {20, 1800}, "canvas units do not change");
}

TEST_F(CanvasTest, ScaleFactorBlendsWidthAndHeight) {
  EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({540, 960}), 0.5f);
  canvas->matchWidthOrHeight = 0.f;
  // This screen has the full reference width but half the height, so the two ratios, 1 and 0.5,
  // are easy to tell apart.
  EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1080, 960}), 1.f);
  canvas->matchWidthOrHeight = 1.f;
  EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1080, 960}), 0.5f);
  canvas->matchWidthOrHeight = 0.5f;
  // The blend is a geometric mean: sqrt(1 * 0.5) is about 0.707, where a plain average would give
  // 0.75.
  EXPECT_NEAR(canvas->ScaleFactorFor({1080, 960}), std::sqrt(0.5f), 1e-6f);
}

TEST_F(CanvasTest, TransformRotationAndScaleTurnTheRectangle) {
  RectTransform* box = AddBox("Box", {0, 0}, {200, 100});
  box->transform()->SetLocalEulerAngles({0, 0, 90});
  box->transform()->SetLocalScale({2, 2, 1});
  const Rect screen = box->screenRect();
  // 200 x 100 units are 100 x 50 pixels; doubling gives 200 x 100 and the quarter turn swaps the
  // sides.
  ExpectNear(screen.size(), {100, 200}, "turned and doubled, in pixels");
  // A point near the original right edge now lies above the centre.
  EXPECT_TRUE(box->ContainsScreenPoint({270, 480 + 90}));
  // The turned box reaches 100 pixels above its centre but 50 to the side, so the same 90-pixel
  // offset now misses.
  EXPECT_FALSE(box->ContainsScreenPoint({270 + 90, 480}));
}

TEST_F(CanvasTest, LocalPositionWritesMoveTheElement) {
  RectTransform* box = AddBox("Box", {0, 0}, {100, 100});
  box->SetAnchors({0, 0}, {0, 0});
  box->SetAnchoredPosition({100, 100});
  // Local position counts from the canvas centre, the anchored position from the lower-left
  // anchor, so zero here must read back as half the canvas size.
  box->transform()->SetLocalPosition({0, 0, 0});  // the canvas centre
  ExpectNear(box->anchoredPosition(), {540, 960}, "anchored from the lower-left corner");
}

TEST_F(CanvasTest, ReparentingKeepsTheWorldPosition) {
  RectTransform* a = AddBox("A", {-200, 0}, {300, 300});
  RectTransform* b = AddBox("B", {200, 0}, {300, 300});
  RectTransform* item = AddBox("Item", {10, 10}, {50, 50}, a->transform());
  const Vector2 before = item->screenRect().center();
  item->transform()->SetParent(b->transform(), true);
  ExpectNear(item->screenRect().center(), before, "world position");
  // The item sits at -200 + 10 = -190 on the canvas, and B's centre is at 200, so its new offset
  // is -390.
  ExpectNear(item->anchoredPosition(), {-390, 10}, "anchored in the new parent");
}

}  // namespace
}  // namespace hs
