/*
 * Plays the game without a window: it loads the input, begins the play session, builds the scene
 * and then steps frames until the bot is done, the frame count is reached or the save watch ends
 * the run. Both loops go through the same step lambda, which wraps a frame in its timing, and the
 * same finish lambda, which closes the output files. Everything that can refuse the options with
 * code 2 comes before the scene is built.
 */
#include "app/GameRunner.h"

#include <cstdio>

#include "app/CaptureMode.h"
#include "app/FrameTimes.h"
#include "app/InputScript.h"
#include "app/PlaySession.h"
#include "app/RunSummary.h"
#include "app/SaveWatch.h"
#include "app/bot/AutoplayRun.h"
#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace hs {

int RunGameHeadless(const Options& options) {
  ScriptedInput script;  // outlives the scene that reads it
  // Loaded before anything is built, so a bad gesture file costs no loading time.
  const Result<bot::GestureScript> gestures = bot::LoadGestures(options);
  if (!gestures) {
    std::fprintf(stderr, "hearthsmith: %s\n", gestures.error().c_str());
    return 2;
  }
  if (!options.inputScript.empty()) {
    if (Result<void> loaded = LoadInputScript(options.inputScript, script); !loaded) {
      std::fprintf(stderr, "hearthsmith: %s\n", loaded.error().c_str());
      return 2;
    }
  }
  Result<std::unique_ptr<PlaySession>> session = PlaySession::Begin(options);
  if (!session) {
    std::fprintf(stderr, "hearthsmith: %s\n", session.error().c_str());
    return 2;
  }
  PlaySession& play = **session;
  Scene scene;
  scene.input().SetSource(&script);
  play.Attach(scene);
  scene.System<AudioSystem>().MakeClipsAhead();  // the tunes are synthesised while the level loads
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", built.error().c_str());
    return 1;
  }
  ApplyCaptureOption(scene, options);
  std::unique_ptr<FrameTimes> times;
  if (!options.frameTimes.empty()) {
    Result<std::unique_ptr<FrameTimes>> opened = FrameTimes::Open(options.frameTimes);
    if (!opened) {
      std::fprintf(stderr, "hearthsmith: %s\n", opened.error().c_str());
      return 1;
    }
    times = std::move(*opened);
    // The draws column counts what a window would draw: the headless backend builds the passes.
    scene.System<RenderSystem>().SetRecordHeadlessPasses(true);
  }
  // The session chooses the time to step, so a replay can put its recorded time in place of dt.
  // The counters are running totals; EndFrame takes the difference.
  const auto step = [&](int frame, float dt) {
    if (times) times->BeginFrame();
    scene.Step(play.BeginFrame(frame, dt));
    if (!times) return;
    const HeadlessBackend::Counters& c = scene.System<RenderSystem>().headlessBackend().counters();
    times->EndFrame(frame, scene, c.meshDraws + c.dynamicDraws + c.screenCommands);
  };
  // If the session fails to finish, its error is the one printed and Close is skipped; the
  // FrameTimes destructor then closes the file.
  const auto finish = [&]() -> bool {
    Result<void> finished = play.Finish();
    if (finished && times) finished = times->Close();
    if (!finished) std::fprintf(stderr, "hearthsmith: %s\n", finished.error().c_str());
    return finished.ok();
  };
  const float dt = options.fixedDt.value_or(1.f / 60.f);
  SaveWatch watch(SaveWatch::Run::Headless);
  if (options.autoplay) {
    bot::AutoplayRun run(script, options, *gestures);
    for (int i = 0; run.Frame(scene); ++i) {
      step(i, dt);
      if (!watch.AfterStep()) break;
    }
    const int code = run.Finish();
    // Files that could not be written outrank the bot's own result, so the run ends with 1.
    if (!finish()) return 1;
    return watch.Finish(code);
  }
  // 600 frames are ten seconds at the default 1/60 s.
  const int frames = play.FrameCount(options.frames.value_or(600));
  int played = 0;
  while (played < frames) {
    // step gets the index from 0, while played already counts this frame, so the printed total is
    // right even when the watch stops the loop here.
    step(played++, dt);
    if (!watch.AfterStep()) break;
  }
  if (!finish()) return 1;
  std::printf("hearthsmith: %d frames headless, %s\n", played, RunEndState().c_str());
  return watch.Finish(0);
}

}  // namespace hs
