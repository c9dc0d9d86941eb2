#include "app/WindowedRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

#include "app/CaptureMode.h"
#include "app/FrameTimes.h"
#include "app/InputScript.h"
#include "app/PlaySession.h"
#include "app/RunSummary.h"
#include "app/SaveNoticePanel.h"
#include "app/SaveWatch.h"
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

// Frames a second the loop is held to; 0 runs unthrottled. A real window shows a frame per
// display refresh (fewer if the game asks for fewer): the swap waits for it where vsync works, and
// the sleep holds the pace where the swap returns at once, as under a virtual X display. The
// offscreen driver has no display to pace to and keeps the game's own rate.
double FramePace(const Window& window, const Options& options) {
  const int asked = Application::targetFrameRate();
  if (window.videoDriver() == "offscreen") return std::max(asked, 0);
  if (!options.vsync) return 0;
  const int refresh = window.refreshRate();
  if (asked > 0 && asked < refresh) return asked;
  // A little above the refresh: the display's rate is reported in whole hertz (59.94 as 59 or
  // 60), and a sleep a hair longer than the real refresh would make the swap miss a vblank now
  // and then.
  constexpr double kRefreshMargin = 1.05;
  return refresh * kRefreshMargin;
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

int RunWindowed(Scene& scene, const Options& options, PlaySession* play, const FrameHook& beforeStep,
                const FrameHook& afterStep) {
  std::string error;
  const bool offscreen = [] {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
  }();
  auto window = Window::Open({.width = options.windowWidth,
                              .height = options.windowHeight,
                              .fitToDisplay = !options.windowSizeGiven && !offscreen,
                              .vsync = options.vsync && !offscreen,
                              .msaaSamples = options.msaa.value_or(WindowOptions::kMsaaAuto)},
                             error);
  if (!window) {
    std::fprintf(stderr, "hearthsmith: %s\n", error.c_str());
    return 1;
  }
  GlBackend gl;
  RenderSystem& render = scene.System<RenderSystem>();
  render.SetBackend(&gl);
  std::unique_ptr<SdlAudioDevice> sound = OpenSound(scene);
  std::unique_ptr<FrameTimes> times;
  if (!options.frameTimes.empty()) {
    Result<std::unique_ptr<FrameTimes>> opened = FrameTimes::Open(options.frameTimes);
    if (!opened) {
      std::fprintf(stderr, "hearthsmith: %s\n", opened.error().c_str());
      render.SetBackend(nullptr);
      return 1;
    }
    times = std::move(*opened);
  }

  // A replay brings its own input: the window's pointer is read and dropped.
  InputState ignoredInput;
  const bool liveInput = !beforeStep && (!play || !play->replaying());
  const std::optional<int> frames =
      play && play->replaying() ? std::optional<int>(play->FrameCount(0)) : options.frames;
  const double pace = FramePace(*window, options);
  Log::Debug("Window: ", window->drawableWidth(), "x", window->drawableHeight(), ", ",
             pace > 0 ? "at most " + std::to_string(static_cast<int>(pace)) + " frames a second"
                      : std::string("unthrottled"));
  int result = 0;
  auto last = Clock::now();
  auto rateFrom = last;
  int rateFrames = 0;
  for (int frame = 0; !frames || frame < *frames; ++frame) {
    const auto start = Clock::now();
    if (!window->PumpEvents(liveInput ? scene.input() : ignoredInput)) break;
    if (beforeStep && !beforeStep()) break;
    const float measured = std::chrono::duration<float>(start - last).count();
    last = start;
    // What the pacing gives, for measuring: --log-level debug.
    if (const float span = std::chrono::duration<float>(start - rateFrom).count(); span >= 5.f) {
      Log::Debug("Window: ", static_cast<float>(rateFrames) / span, " frames a second");
      rateFrom = start;
      rateFrames = 0;
    }
    ++rateFrames;
    const float dt = options.fixedDt.value_or(frame == 0 ? 1.f / 60.f : measured);
    if (times) times->BeginFrame();
    scene.Step(play ? play->BeginFrame(frame, dt) : dt);
    if (afterStep && !afterStep()) break;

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
    if (times) {
      gl.WaitForFrame();  // the frame's rendering is its own, not a later frame's
      times->EndFrame(frame, scene, gl.drawCallCount());
    }
    if (pace > 0)
      std::this_thread::sleep_until(
          start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / pace)));
  }
  render.SetBackend(nullptr);  // the GL backend dies with this frame
  if (sound) scene.System<AudioSystem>().SetDevice(nullptr);
  if (play) {
    if (Result<void> finished = play->Finish(); !finished) {
      std::fprintf(stderr, "hearthsmith: %s\n", finished.error().c_str());
      result = 1;
    }
  }
  if (times)
    if (Result<void> closed = times->Close(); !closed) {
      std::fprintf(stderr, "hearthsmith: %s\n", closed.error().c_str());
      result = 1;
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
  scene.System<AudioSystem>().MakeClipsAhead();  // the tunes are synthesised while the level loads
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", built.error().c_str());
    return 1;
  }
  ApplyCaptureOption(scene, options);
  int result = 0;
  // The bot is a headless run in a window: a failed save stops it as it would headless.
  SaveWatch watch(options.autoplay ? SaveWatch::Run::Headless : SaveWatch::Run::Window);
  SaveNoticePanel panel(scene);
  const FrameHook afterStep = [&] {
    const bool goOn = watch.AfterStep();
    panel.Show(watch.Notice());
    return goOn;
  };
  if (options.autoplay) {
    Options untilDone = options;
    untilDone.frames.reset();  // the bot counts the frames against --frames itself
    bot::AutoplayRun run(script, options, *gestures);
    result = RunWindowed(
        scene, untilDone, session->get(), [&] { return run.Frame(scene); }, afterStep);
    if (result == 0) result = run.Finish();
  } else if (scripted) {
    // A scripted run (offscreen screenshots of a given moment) takes no pointer from the window.
    result = RunWindowed(
        scene, options, session->get(), [] { return true; }, afterStep);
  } else {
    result = RunWindowed(scene, options, session->get(), {}, afterStep);
  }
  if (watch.lost()) Window::ShowError("Hearthsmith: the save file went away", watch.Notice());
  result = watch.Finish(result);
  std::printf("hearthsmith: window closed, %s\n", RunEndState().c_str());
  return result;
}

}  // namespace hs
