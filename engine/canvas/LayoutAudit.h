#pragma once
// Finds, on the canvases as they are laid out now, each button or text a person could not read or
// press: one that reaches outside the window, a text that does not fit its box (its block
// overflows the rectangle, or a word is broken between letters) or that its mask cuts, and one
// that lies under another graphic drawn later.
//
//   for (const LayoutFault& fault : FindLayoutFaults(scene.System<CanvasSystem>(), {1366, 768}))
//     std::puts(fault.Describe().c_str());
//
// Only what is drawn counts: graphics at (almost) no alpha, fully masked or too small to draw are
// left out, and so is one wholly off the window when the nearest drawn thing above it is too (put
// away, as a list parked below the screen); under something that shows, it is lost. Lying under something is
// no fault when the cover is the element's own ancestor or descendant, a part of the same button, or a veil
// over the whole window (a pop-up's dim, a fade).

#include <string>
#include <vector>

#include "engine/canvas/CanvasSystem.h"

namespace hs {

struct LayoutFault {
  enum class Kind { OutsideWindow, Cut, Covered };
  Kind kind = Kind::OutsideWindow;
  std::string element;  // the object's path from the canvas, "HUD/Panel : Main/Title"
  std::string label;    // what it reads: the text, or a button's first label
  std::string other;    // Covered: the path of what lies over it
  std::string detail;
  Rect box;  // screen pixels

  // One line for a report.
  std::string Describe() const;
  // The same fault on two frames has the same key.
  std::string Key() const;
};

std::vector<LayoutFault> FindLayoutFaults(const CanvasSystem& canvases, Vector2 screenSize);

}  // namespace hs
