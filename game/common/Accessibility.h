#pragma once
// The player's accessibility choices the rest of the game reads: ore shape marks, reduced motion
// and the on-screen pulse standing in for haptic ticks. The settings panel stores and sets them
// (text size goes straight to Text::SetSizeScale).
//
//   if (!Accessibility::reducedMotion()) game->CameraShake(0.05f, 0.05f);

namespace hs::Accessibility {

// Every ore piece and its half of the sorting board carry their kind's shape. On unless set.
bool oreMarks();
void SetOreMarks(bool on);

// Camera jolts and screen flashes are left out. Off unless set.
bool reducedMotion();
void SetReducedMotion(bool on);

// Each haptic tick shows as a small ring at the pointer when no haptic device takes it. On unless set
// (a desktop has no haptic device).
bool pointerPulse();
void SetPointerPulse(bool on);

}  // namespace hs::Accessibility
