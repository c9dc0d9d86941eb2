#pragma once
// Where a window opens on the display: pure arithmetic on the display's usable area (the desktop
// minus panels and docks), in window points, so it is tested without a display.
//
//   const WindowBounds usable{0, 0, 1366, 768};
//   WindowBounds window = FitPortraitWindow(usable);        // 388x691 at (489, 38)
//   window = PlaceOnDisplay({0, 0, 540, 960}, usable);     // at (413, 0): top edge on the display

namespace hs {

struct WindowBounds {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowBounds&) const = default;
};

// The share of the usable area a fitted window takes at most, leaving room for its title bar.
inline constexpr float kFittedWindowShare = 0.9f;

// A 9:16 portrait window, as tall as kFittedWindowShare of the usable height allows and no wider
// than that share of its width, centred in the usable area.
WindowBounds FitPortraitWindow(const WindowBounds& usable);

// The window's size kept, centred in the usable area; a window larger than the area starts at its
// top or left edge, so the title bar is never above the display.
WindowBounds PlaceOnDisplay(const WindowBounds& window, const WindowBounds& usable);

}  // namespace hs
