#pragma once
// The game's icon, drawn in code: a low-poly sword in the forge's warm colours, laid diagonally over
// a faceted ember-red octagon. Flat-shaded triangles, supersampled so it stays clean at 16 px.
//
//   std::vector<uint8_t> rgba = DrawSwordIcon(48);   // 48 x 48, bottom row first, transparent corners

#include <cstdint>
#include <vector>

namespace hs::desktop {

std::vector<uint8_t> DrawSwordIcon(int size);

}  // namespace hs::desktop
