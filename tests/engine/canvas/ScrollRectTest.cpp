/*
 * Drags, flicks and taps a horizontal scroll view through scripted pointer input and checks where
 * its strip ends up. The fixture builds a masked viewport with a strip and a button inside, and
 * Drag plays a whole gesture frame by frame. Tests of pure dragging switch inertia off, since
 * otherwise the strip may keep moving after the release.
 */
#include "engine/canvas/ScrollRect.h"

#include "CanvasFixture.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/RectMask2D.h"
#include "engine/core/Instantiate.h"

namespace hs {
namespace {

using testing::CanvasTest;

// A 600-unit viewport over a 1500-unit strip: the strip scrolls from 0 to -900. Screen pixels
// are half a unit, so a 100-pixel drag moves the strip 200 units.
class ScrollTest : public CanvasTest {
 protected:
  ScrollTest() {
    RectTransform* viewport = AddBox("Viewport", {0, 0}, {600, 200});
    viewport->gameObject()->AddComponent<RectMask2D>();
    scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    content = AddBox("Strip", {0, 0}, {1500, 200}, viewport->transform());
    // Anchor and pivot both lie on the left edge, so an anchored x of 0 aligns the strip's left
    // end with the viewport's.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    RectTransform* btn = AddBox("Btn", {100, 0}, {150, 150}, content->transform());
    btn->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
  }

  // Press at `from`, move in `steps` frames to `to`, release there.
  void Drag(Vector2 from, Vector2 to, int steps) {
    // Press, moves and release fill steps + 2 consecutive frames, exactly the number run below, so
    // the release has been handled on return. With steps at 5, the press is on f, the moves on f +
    // 1 to f + 5 and the release on f + 6.
    uint64_t f = scene.time().frameCount + 1;
    script.Press(f, from);
    for (int i = 1; i <= steps; ++i)
      script.Move(f + static_cast<uint64_t>(i), from + (to - from) * (float(i) / float(steps)));
    script.Release(f + static_cast<uint64_t>(steps) + 1, to);
    Frames(steps + 2);
  }
  float x() const { return content->anchoredPosition().x; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DragMovesTheStripWithThePointer) {
  scroll->inertia = false;
  Drag({300, 480}, {200, 480}, 5);
  EXPECT_NEAR(x(), -200.f, 1e-3f);
  EXPECT_NEAR(content->anchoredPosition().y, 0.f, 1e-4f) << "vertical is off";
}

TEST_F(ScrollTest, ElasticEdgeGivesWayThenSpringsBack) {
  // Scripted by hand instead of through Drag, because the strip is examined while the pointer is
  // still down.
  const uint64_t f = scene.time().frameCount + 1;
  script.Press(f, {200, 480});
  script.Move(f + 1, {300, 480});  // 200 units past the start
  Frames(2);
  EXPECT_GT(x(), 0.f);
  EXPECT_LT(x(), 200.f) << "rubber band: follows less than the pointer";
  script.Release(f + 2, {300, 480});
  Frames(60);
  EXPECT_NEAR(x(), 0.f, 0.5f);
}

TEST_F(ScrollTest, ClampedNeverLeavesTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  Drag({400, 480}, {0, 480}, 4);  // 800 units, within range
  EXPECT_NEAR(x(), -800.f, 1e-2f);
  // Without the limit this would reach -800 - 600 = -1400; the end is at 600 - 1500 = -900.
  Drag({400, 480}, {100, 480}, 4);  // 600 more, past the end
  EXPECT_NEAR(x(), -900.f, 1e-2f);
  Frames(30);
  EXPECT_NEAR(x(), -900.f, 1e-2f);
}

TEST_F(ScrollTest, InertiaCarriesOnAndStopsInsideTheEnds) {
  Drag({400, 480}, {340, 480}, 3);  // a quick flick of 120 units
  // Taken once the release frame has run, so further movement comes from inertia and not from the
  // pointer.
  const float atRelease = x();
  Frames(5);
  EXPECT_LT(x(), atRelease - 5.f) << "keeps moving after release";
  Frames(400);
  // Compared exactly: the speed must become zero, not just fade towards it.
  EXPECT_EQ(scroll->velocity(), Vector2(0.f));
  EXPECT_GE(x(), -900.f - 0.5f);
  EXPECT_LE(x(), 0.5f);
}

TEST_F(ScrollTest, DraggingFromAButtonScrollsWithoutAClick) {
  // The button sits at strip x 100, i.e. canvas x -200: screen (170, 480).
  Drag({170, 480}, {120, 480}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(x(), -50.f);
  Frames(200);  // let it settle
  // The button travels with the strip, so its position is read after settling. The assertion makes
  // sure that the tap will land on the button.
  const Vector2 at =
      content->GetComponentInChildren<Button>()->GetComponent<RectTransform>()->screenRect().center();
  ASSERT_EQ(system().Raycast(at)->gameObject()->name(), "Btn");
  script.Tap(scene.time().frameCount + 1, at);
  Frames(3);
  EXPECT_EQ(clicks, 1) << "a tap still clicks";
}

TEST_F(ScrollTest, CopiedScrollViewMovesItsOwnStrip) {
  GameObject* copy = Instantiate(scroll->gameObject(), root->transform());
  auto* copied = copy->GetComponent<ScrollRect>();
  // The copy's content must point to the copied strip, the viewport's first child, and not to the
  // original.
  EXPECT_EQ(copied->content.Get(),
            copy->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>());
  EXPECT_NE(copied->content.Get(), content);
}

TEST_F(ScrollTest, NarrowContentStaysAtItsPivotSide) {
  content->SetSizeDelta({300, 200});
  content->SetAnchoredPosition({-50, 0});
  // The result is the correction that brings the strip home: with 300 units in a 600-unit viewport
  // there is nothing to scroll, so x belongs at 0, and -50 needs +50.
  EXPECT_NEAR(scroll->CalculateOffset(Vector2(0.f)).x, 50.f, 1e-3f);
  content->SetAnchoredPosition({20, 0});
  EXPECT_NEAR(scroll->CalculateOffset(Vector2(0.f)).x, -20.f, 1e-3f);
}

}  // namespace
}  // namespace hs
