#pragma once
// The size of the game's screen in pixels: the window's drawable size, or the size a headless or
// offscreen run was given. Cameras without a target texture map screen points with it. The window
// backend sets it at start and on every resize.

namespace hs::Screen {

int width();
int height();
void SetSize(int width, int height);

}  // namespace hs::Screen
