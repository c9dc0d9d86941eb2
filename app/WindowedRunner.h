#pragma once
// Runs a scene in an SDL2 window through the OpenGL backend, or through SDL's offscreen driver
// when SDL_VIDEODRIVER=offscreen (software GL, no X server).
//
// Each frame: window events go into scene.input() (pixels, lower-left origin), the scene steps
// (with --fixed-dt, or the measured frame time), the frame is shown, and the loop is paced to the
// display's refresh (vsync, and a sleep where the swap does not wait), or to the game's own
// Application::targetFrameRate if lower; --no-vsync runs unthrottled, and the offscreen driver keeps
// the game's rate. Without --window the window fits the display. F11 toggles fullscreen. After --frames N
// frames, or when the window closes, it stops; --screenshot FILE saves the last frame as a PNG.
// With --frame-times FILE each frame waits for the GPU after its swap and is logged
// (app/FrameTimes.h); --msaa N sets the screen's multisampling.

#include <functional>

#include "app/Options.h"
#include "engine/core/Scene.h"

namespace hs {

class PlaySession;

// Called before each step; returning false ends the run.
using FrameHook = std::function<bool()>;

// 0 on success; 1 when no window or context could be made, the screenshot failed or the
// recording could not be written. With a session, a replay sets the frames, their times and the
// input, and a recording keeps them. With `beforeStep` (the bot) or a replay the window's pointer
// events are dropped. A scene with sounds plays them on the sound card, except offscreen.
// `afterStep`, called after each step, ends the run too when it returns false.
int RunWindowed(Scene& scene, const Options& options, PlaySession* play = nullptr,
                const FrameHook& beforeStep = {}, const FrameHook& afterStep = {});

// The game scene in a window; 1 when the content is bad, 2 when the replay is, with the error on
// stderr. A save that fails is told on a banner while the game plays on; a save file that goes
// away stops the game with a message box (see SaveWatch).
int RunGameWindowed(const Options& options);

}  // namespace hs
