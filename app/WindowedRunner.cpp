#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/bot/AutoplayRun.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"

namespace hs {
namespace {

using Clock = std::chrono::steady_clock;

// Sleeps most of the remaining frame and spins the last stretch, since sleeps overshoot.
void WaitUntil(Clock::time_point deadline) {
  constexpr auto kSpin = std::chrono::microseconds(1500);
  const auto now = Clock::now();
  if (deadline - now > kSpin) std::this_thread::sleep_for(deadline - now - kSpin);
  while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace

int RunWindowed(Scene& scene, const Options& options, const FrameHook& beforeStep) {
  std::string error;
  auto window = Window::Open({.width = options.windowWidth, .height = options.windowHeight}, error);
  if (!window) {
    std::fprintf(stderr, "hearthsmith: %s\n", error.c_str());
    return 1;
  }
  GlBackend gl;
  RenderSystem& render = scene.System<RenderSystem>();
  render.SetBackend(&gl);

  int result = 0;
  auto last = Clock::now();
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    const auto start = Clock::now();
    // While the bot plays, the window's own pointer events go nowhere: its finger is the only one.
    InputState ignored;
    if (!window->PumpEvents(beforeStep ? ignored : scene.input())) break;
    if (beforeStep && !beforeStep()) break;
    const float measured = std::chrono::duration<float>(start - last).count();
    last = start;
    scene.Step(options.fixedDt.value_or(frame == 0 ? 1.f / 60.f : measured));

    const bool lastFrame = options.frames && frame + 1 == *options.frames;
    if (lastFrame && !options.screenshot.empty()) {
      int width = 0, height = 0;
      const auto pixels = gl.ReadPixels(nullptr, width, height);
      if (SavePng(options.screenshot, width, height, pixels))
        Log::Debug("screenshot ", options.screenshot);
      else
        result = 1;
    }
    window->SwapBuffers();
    if (const int fps = Application::targetFrameRate(); fps > 0)
      WaitUntil(start +
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
  }
  render.SetBackend(nullptr);  // the GL backend dies with this frame
  return result;
}

int RunGameWindowed(const Options& options) {
  ScriptedInput script;  // the bot's finger; outlives the scene that reads it
  Scene scene;
  if (options.autoplay) scene.input().SetSource(&script);
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", built.error().c_str());
    return 1;
  }
  if (!options.autoplay) return RunWindowed(scene, options);
  Options untilDone = options;
  untilDone.frames.reset();  // the bot counts the frames against --frames itself
  bot::AutoplayRun run(script, options);
  const int windowResult = RunWindowed(scene, untilDone, [&] { return run.Frame(scene); });
  return windowResult != 0 ? windowResult : run.Finish();
}

}  // namespace hs
