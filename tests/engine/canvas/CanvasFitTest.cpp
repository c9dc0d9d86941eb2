// The Fit canvas: the whole reference layout inside every window, side bands in landscape, and the
// screen fills that reach past them, for drawing and hits alike.

#include "CanvasFixture.h"
#include "engine/canvas/ScreenFill.h"

namespace hs {
namespace {

using testing::CanvasTest;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

struct FitCase {
  Vector2 screen;
  float scale;
  Vector2 rootSize;  // canvas units
};

class CanvasFitTest : public CanvasTest {
 protected:
  CanvasFitTest() { canvas->screenMatchMode = Canvas::ScreenMatchMode::Fit; }

  // Fits the canvas to a screen of `size` pixels.
  void UseScreen(Vector2 size) {
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    system().Canvases();
  }
};

TEST_F(CanvasFitTest, ReferenceFitsBothWaysAndKeepsItsWidth) {
  const FitCase cases[] = {
      {{540, 960}, 0.5f, {1080, 1920}},       // the reference's own shape
      {{360, 640}, 1.f / 3.f, {1080, 1920}},  // the smallest
      {{1080, 2400}, 1.f, {1080, 2400}},      // a tall phone: a taller root
      {{1366, 768}, 0.4f, {1080, 1920}},      // landscape: side bands
      {{900, 600}, 0.3125f, {1080, 1920}},    // landscape 3:2
      {{3840, 2160}, 1.125f, {1080, 1920}},   // 4K fullscreen
      {{900, 1200}, 0.625f, {1080, 1920}},    // portrait wider than 9:16: narrow bands
  };
  for (const FitCase& c : cases) {
    const std::string at = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
    UseScreen(c.screen);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << at;
    RectTransform* rt = canvas->rectTransform();
    ExpectNear(rt->size(), c.rootSize, at + " root size");
    // The root is centred: the same band on either side, and never wider than the screen.
    const Rect onScreen = rt->screenRect();
    EXPECT_NEAR(onScreen.min.x, c.screen.x - onScreen.max.x, 1e-2f) << at;
    EXPECT_GE(onScreen.min.x, -1e-2f) << at;
    EXPECT_GE(onScreen.min.y, -1e-2f) << at;
    EXPECT_LE(onScreen.max.y, c.screen.y + 1e-2f) << at;
  }
}

TEST_F(CanvasFitTest, CornerElementsStayInsideTheColumn) {
  RectTransform* corner = AddBox("Top Right", {0, 0}, {200, 100});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  UseScreen({1366, 768});
  // The column is 1080 * 0.4 = 432 pixels wide, from x = 467.
  ExpectNear(corner->screenRect().max, {467 + 432, 768}, "top-right corner of the column");
}

TEST_F(CanvasFitTest, ScreenFillCoversTheBandsAndTakesHitsThere) {
  RectTransform* panel = AddBox("Panel", {0, 0}, {0, 0});
  panel->SetAnchors({0, 0}, {1, 1});
  RectTransform* veil = AddBox("Veil", {0, 0}, {0, 0}, panel->transform());
  veil->gameObject()->AddComponent<ScreenFill>();
  for (const Vector2 screen : {Vector2(1366, 768), Vector2(540, 960), Vector2(3840, 2160)}) {
    UseScreen(screen);
    ExpectNear(veil->screenRect().min, {0, 0}, "lower-left of the screen");
    ExpectNear(veil->screenRect().max, screen, "upper-right of the screen");
  }
  UseScreen({1366, 768});
  // In the left band, outside the column: the veil is hit, the panel is not.
  EXPECT_EQ(system().Raycast({20, 400}), veil->GetComponent<Image>());
  EXPECT_FALSE(panel->ContainsScreenPoint({20, 400}));
  float minX = 1e9f, maxX = -1e9f;
  for (const ScreenDrawCommand& command : system().BuildDrawList().commands)
    for (const ScreenVertex& v : command.vertices) {
      minX = std::min(minX, v.position.x);
      maxX = std::max(maxX, v.position.x);
    }
  EXPECT_NEAR(minX, 0.f, 1e-2f) << "drawn to the left edge";
  EXPECT_NEAR(maxX, 1366.f, 1e-2f) << "drawn to the right edge";
}

TEST_F(CanvasFitTest, ScreenFillAlongOneDirectionKeepsTheOtherLayout) {
  RectTransform* strip = AddBox("Strip", {0, 0}, {0, 200});
  strip->SetAnchors({0, 0}, {1, 0});
  strip->SetPivot({0.5f, 0.f});
  strip->SetAnchoredPosition({0, 0});
  strip->gameObject()->AddComponent<ScreenFill>()->fillHeight = false;
  UseScreen({1366, 768});
  ExpectNear(strip->screenRect().min, {0, 0}, "the window's lower-left");
  ExpectNear(strip->screenRect().max, {1366, 200 * 0.4f}, "the window's width, its own height");
}

}  // namespace
}  // namespace hs
