#pragma once
// Runs the game scene. Headless: frames are stepped as fast as they come, with the fixed frame
// time (default 1/60 s) so a seed gives the same run every time.

#include "app/Options.h"

namespace hs {

// Pointer input comes from --input-script or --replay, if given, or from the bot with --autoplay
// (which runs until its levels are done, or --frames); --record writes the play. 0 after the frames
// ran; 1 when the content is bad or the recording cannot be written, 2 when the input script or the
// replay is, with the error on stderr; 3 when the bot got stuck or ran out of frames. A save that
// failed (see SaveWatch) ends the run with 1 at the end of its level, or at once for a lost file.
int RunGameHeadless(const Options& options);

}  // namespace hs
