#pragma once
// hearthsmith --layout-check WxH [--text-scale S]: headless, with text at S times its size, the bot
// plays one level of each kind (as the tour does: slot 0, slot 2, the first special and the first
// bonus slot) on its usual 540x960 screen, and after every frame the canvases are fitted to a
// screen of WxH pixels and searched for buttons and texts outside the window, cut or under another
// (engine/canvas/LayoutAudit.h). The bot's finger needs no new skills at each size, and the
// layout is the one a WxH window shows: it depends on the screen only through the canvas fit. Each screen,
// step page, pop-up page, item list and HUD panel the levels show is checked while it shows. A
// fault counts once it has stood for kSettledSeconds, so pop-ins and slides pass; each is
// printed once, with the moment it was first seen.
//
// Plays on a store of its own in memory; the player's save file is not touched. 0 when nothing
// was found, 1 when something was or the content is bad, 3 when the bot got stuck.

#include "app/Options.h"

namespace hs {

int RunLayoutCheck(const Options& options);

}  // namespace hs
