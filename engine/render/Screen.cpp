#include "engine/render/Screen.h"

namespace hs::Screen {
namespace {
// The portrait size a window opens at; headless runs keep it unless told otherwise.
int gWidth = 540;
int gHeight = 960;
}  // namespace

int width() { return gWidth; }
int height() { return gHeight; }
void SetSize(int width, int height) {
  gWidth = width > 0 ? width : 1;
  gHeight = height > 0 ? height : 1;
}

}  // namespace hs::Screen
