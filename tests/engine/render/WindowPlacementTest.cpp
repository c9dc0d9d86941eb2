/*
 * Checks the arithmetic that places a window, using plain rectangles and no real display. One test
 * fits a 9:16 window into 90 % of the usable area; the other centres a window of given size and
 * keeps its top left corner on the display.
 */
#include "engine/render/WindowPlacement.h"

#include <gtest/gtest.h>

namespace hs {
namespace {

struct FitCase {
  WindowBounds usable, expected;
};

TEST(WindowPlacementTest, FittedWindowIsPortraitCentredAndInsideTheUsableArea) {
  // First row: 768 * 0.9 = 691.2 gives height 691, 691.2 * 9 / 16 = 388.8 gives width 388, and x
  // is (1366 - 388) / 2 = 489.
  const FitCase cases[] = {
      {{0, 0, 1366, 768}, {489, 38, 388, 691}},          // the laptop that opened 540x960 at y = -56
      {{0, 27, 1920, 1053}, {693, 80, 533, 947}},        // a top panel takes 27 points
      {{0, 0, 1080, 1920}, {54, 96, 972, 1728}},         // a portrait display: 90 % of the width rules
      {{1920, 0, 3840, 2160}, {3293, 108, 1093, 1944}},  // the second display
  };
  for (const FitCase& c : cases) {
    const WindowBounds window = FitPortraitWindow(c.usable);
    EXPECT_EQ(window, c.expected) << c.usable.width << "x" << c.usable.height;
    EXPECT_NEAR(static_cast<float>(window.width) / static_cast<float>(window.height), 9.f / 16.f, 0.01f);
    EXPECT_LE(window.height, c.usable.height * 0.9f + 0.5f);
    EXPECT_GE(window.x, c.usable.x);
    EXPECT_GE(window.y, c.usable.y);
    EXPECT_LE(window.x + window.width, c.usable.x + c.usable.width);
    EXPECT_LE(window.y + window.height, c.usable.y + c.usable.height);
  }
}

TEST(WindowPlacementTest, GivenSizeIsCentredButNeverAboveTheDisplay) {
  const WindowBounds usable{0, 24, 1366, 744};
  // Centring 960 in 744 would put y at 24 - 108 = -84, so it is held at 24.
  EXPECT_EQ(PlaceOnDisplay({0, 0, 540, 960}, usable), (WindowBounds{413, 24, 540, 960}));
  EXPECT_EQ(PlaceOnDisplay({0, 0, 400, 600}, usable), (WindowBounds{483, 96, 400, 600}));
  EXPECT_EQ(PlaceOnDisplay({0, 0, 1600, 300}, usable), (WindowBounds{0, 246, 1600, 300}));
}

}  // namespace
}  // namespace hs
