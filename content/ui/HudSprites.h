#pragma once
// The HUD's own pictures, drawn in code in the warm forge palette: Font Awesome glyphs (each step's
// comes with its plan), the status discs of the step bar and of the level-cycle slots, their marks, and the
// compliment words. Each is its own small texture, sized on first use and shared after; its pixels
// are drawn when it is first shown.

#include <memory>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/math/Color.h"
#include "game/ui/ComplimentManager.h"

namespace hs::content::HudSprites {

// A disc of `fill` inside a ring of `rim`; with `glow`, a soft halo of the rim's colour around it.
std::shared_ptr<const Sprite> StatusDisc(const char* name, Color fill, Color rim, bool glow);
// A small green badge with a white check.
std::shared_ptr<const Sprite> CheckBadge();
// Its counterpart: a small red badge with a white cross.
std::shared_ptr<const Sprite> CrossBadge();
// A white Font Awesome glyph (IconGlyph), to tint; one texture a glyph, however many places show it.
std::shared_ptr<const Sprite> Glyph(uint32_t codepoint);
// The compliment's word in gold with a dark outline, at its native size.
std::shared_ptr<const Sprite> ComplimentWord(ComplimentTypeName name);

// Every sprite's texture made so far, for uploading before the first frame that shows them.
std::vector<std::shared_ptr<Texture>> Textures();

}  // namespace hs::content::HudSprites
