#pragma once
// The Font Awesome 4 code points the HUD draws, named once: a step's bar icon, its gauge and its
// prompt show the same glyph.

#include <cstdint>

namespace hs::content::IconGlyph {

constexpr uint32_t kHandPointer = 0xF25A;
constexpr uint32_t kBolt = 0xF0E7;  // the laser
constexpr uint32_t kFilter = 0xF0B0;
constexpr uint32_t kArrows = 0xF047;
constexpr uint32_t kFire = 0xF06D;
constexpr uint32_t kTint = 0xF043;  // a drop
constexpr uint32_t kCog = 0xF013;   // the grinding wheel
constexpr uint32_t kWrench = 0xF0AD;
constexpr uint32_t kPaintBrush = 0xF1FC;
constexpr uint32_t kScissors = 0xF0C4;  // the cut
constexpr uint32_t kBirthdayCake = 0xF1FD;
constexpr uint32_t kStar = 0xF005;
constexpr uint32_t kDiamond = 0xF219;
constexpr uint32_t kGift = 0xF06B;
constexpr uint32_t kCaretDown = 0xF0D7;
constexpr uint32_t kCheck = 0xF00C;
constexpr uint32_t kCross = 0xF00D;

}  // namespace hs::content::IconGlyph
