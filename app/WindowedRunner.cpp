#include "app/WindowedRunner.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/InputScript.h"
#include "app/PlaySession.h"
#include "app/RunSummary.h"
#include "app/bot/AutoplayRun.h"
#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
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

// The sound card, for a scene that has sounds. An offscreen window plays through SDL audio as a
// real one does, so SDL_AUDIODRIVER=disk captures what a player hears. A machine without an audio
// device plays on in silence.
std::unique_ptr<SdlAudioDevice> OpenSound(Scene& scene) {
  AudioSystem* audio = scene.FindSystem<AudioSystem>();
  if (!audio) return nullptr;
  std::string error;
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(error);
  if (!device) {
    Log::Warning(error);
    return nullptr;
  }
  audio->SetDevice(device.get());
  return device;
}

}  // namespace

int RunWindowed(Scene& scene, const Options& options, PlaySession* play, const FrameHook& beforeStep) {
  std::string error;
  auto window = Window::Open({.width = options.windowWidth, .height = options.windowHeight}, error);
  if (!window) {
    std::fprintf(stderr, "hearthsmith: %s\n", error.c_str());
    return 1;
  }
  GlBackend gl;
  RenderSystem& render = scene.System<RenderSystem>();
  render.SetBackend(&gl);
  std::unique_ptr<SdlAudioDevice> sound = OpenSound(scene);

  // A replay brings its own input: the window's pointer is read and dropped.
  InputState ignoredInput;
  const bool liveInput = !beforeStep && (!play || !play->replaying());
  const std::optional<int> frames =
      play && play->replaying() ? std::optional<int>(play->FrameCount(0)) : options.frames;
  int result = 0;
  auto last = Clock::now();
  for (int frame = 0; !frames || frame < *frames; ++frame) {
    const auto start = Clock::now();
    if (!window->PumpEvents(liveInput ? scene.input() : ignoredInput)) break;
    if (beforeStep && !beforeStep()) break;
    const float measured = std::chrono::duration<float>(start - last).count();
    last = start;
    const float dt = options.fixedDt.value_or(frame == 0 ? 1.f / 60.f : measured);
    scene.Step(play ? play->BeginFrame(frame, dt) : dt);

    const bool lastFrame = frames && frame + 1 == *frames;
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
  if (sound) scene.System<AudioSystem>().SetDevice(nullptr);
  if (play) {
    if (Result<void> finished = play->Finish(); !finished) {
      std::fprintf(stderr, "hearthsmith: %s\n", finished.error().c_str());
      result = 1;
    }
  }
  return result;
}

int RunGameWindowed(const Options& options) {
  const Result<bot::GestureScript> gestures = bot::LoadGestures(options);
  if (!gestures) {
    std::fprintf(stderr, "hearthsmith: %s\n", gestures.error().c_str());
    return 2;
  }
  Result<std::unique_ptr<PlaySession>> session = PlaySession::Begin(options);
  if (!session) {
    std::fprintf(stderr, "hearthsmith: %s\n", session.error().c_str());
    return 2;
  }
  ScriptedInput script;  // the bot's finger or the input script; outlives the scene that reads it
  const bool scripted = !options.autoplay && !options.inputScript.empty();
  if (scripted)
    if (Result<void> loaded = LoadInputScript(options.inputScript, script); !loaded) {
      std::fprintf(stderr, "hearthsmith: %s\n", loaded.error().c_str());
      return 2;
    }
  Scene scene;
  if (options.autoplay || scripted) scene.input().SetSource(&script);
  (*session)->Attach(scene);
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", built.error().c_str());
    return 1;
  }
  int result = 0;
  if (options.autoplay) {
    Options untilDone = options;
    untilDone.frames.reset();  // the bot counts the frames against --frames itself
    bot::AutoplayRun run(script, options, *gestures);
    result = RunWindowed(scene, untilDone, session->get(), [&] { return run.Frame(scene); });
    if (result == 0) result = run.Finish();
  } else if (scripted) {
    // A scripted run (offscreen screenshots of a given moment) takes no pointer from the window.
    result = RunWindowed(scene, options, session->get(), [] { return true; });
  } else {
    result = RunWindowed(scene, options, session->get());
  }
  std::printf("hearthsmith: window closed, %s\n", RunEndState().c_str());
  return result;
}

}  // namespace hs
