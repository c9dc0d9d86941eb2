#pragma once
// hearthsmith --tour DIR: the bot plays one level of each kind (slot 0, slot 2, the first special
// and the first bonus slot of the level cycle) through SDL's offscreen GL driver, and DIR gets a
// PNG at the middle and at the end of every step and pop-up page it saw, and an index.html that
// shows them in order with their names.
//
// Each level is played twice from the same store, seed and frame time, which repeat a play
// exactly: the first play (drawing nothing) finds from the game's state where each step and page
// begins and ends, the second draws the frames half way and at the last frame of each, and checks
// the game is at the same step or page there. The tour plays on a store of its own in memory,
// starting fresh, and before each level sets the stored level progress to the level's slot, as
// `save set` would; the player's save file is not touched.
//
// 0 when every level finished and every picture was written; 1 when there is no offscreen GL, the
// content is bad or a file cannot be written; 3 when the bot got stuck or the second play went
// another way than the first.

#include "app/Options.h"

namespace hs {

int RunTour(const Options& options);

}  // namespace hs
