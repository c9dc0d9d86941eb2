// The frame cost of a pop-up with its preview cameras, against the same frame with the preview
// cameras switched off, in software GL through SDL's offscreen driver. The shipped game scene stands
// on the mission pop-up (one preview camera rendering the ordered sword) and then on the sword
// comparison (its camera and the mission's). Runs are paired A, B, A, B...; each run times the
// same number of frames, each frame finished with a swap. Prints every pair's ratio, the median
// and the range.
//
//   bench_popup_preview [pairs=7] [frames=60]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/bot/Autoplay.h"
#include "content/GameScene.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/ui/AfterPopUpManager.h"
#include "game/ui/PreviewCameraManager.h"

namespace hs {
namespace {

constexpr float kDt = 1.f / 60.f;

double TimeFrames(Scene& scene, Window& window, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    scene.Step(kDt);
    window.SwapBuffers();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / frames;
}

void SetPreviewCameras(bool on) {
  PreviewCameraManager* previews = PreviewCameraManager::Instance();
  for (Camera* camera : {previews->previewCamera_afterPopUp.Get(), previews->previewCamera_missionPopUp.Get(),
                         previews->previewCamera_swordComparison.Get()})
    if (PreviewCamera* marker = camera->GetComponent<PreviewCamera>()) {
      // Off: neither renders nor is switched back on by its marker. On: the marker decides.
      marker->SetEnabled(on);
      camera->SetEnabled(on && marker->IsShown());
    }
}

// A, B, A, B...: A with the preview cameras, B without.
void Measure(const char* what, Scene& scene, Window& window, int pairs, int frames) {
  std::vector<double> ratios;
  std::printf("%s (ms per frame, with previews / without)\n", what);
  for (int pair = 0; pair < pairs; ++pair) {
    SetPreviewCameras(true);
    const double with = TimeFrames(scene, window, frames);
    SetPreviewCameras(false);
    const double without = TimeFrames(scene, window, frames);
    ratios.push_back(with / without);
    std::printf("  pair %d: %.2f / %.2f = %.3f\n", pair + 1, with, without, ratios.back());
  }
  SetPreviewCameras(true);
  std::sort(ratios.begin(), ratios.end());
  std::printf("  median ratio %.3f, range %.3f .. %.3f over %d pairs of %d frames\n",
              ratios[ratios.size() / 2], ratios.front(), ratios.back(), pairs, frames);
}

int Run(int pairs, int frames) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::string error;
  std::unique_ptr<Window> window = Window::Open({.width = 540, .height = 960, .msaaSamples = 0}, error);
  if (!window) {
    std::fprintf(stderr, "no offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  Screen::SetSize(540, 960);
  GlBackend backend;
  SaveStore::UseInMemory();
  Random::Seed(1);
  Scene scene;
  scene.System<RenderSystem>().SetBackend(&backend);
  Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR);
  if (!built) {
    std::fprintf(stderr, "%s\n", built.error().c_str());
    return 1;
  }
  GameManager* game = built->gameManager;
  for (int i = 0; i < 2000 && !game->SceneEquals(SceneName::StageSelect); ++i) scene.Step(kDt);
  for (int i = 0; i < 90; ++i) scene.Step(kDt);  // the fade-in and the pop-up's entrance end
  Measure("mission pop-up", scene, *window, pairs, frames);

  // The comparison: the bot plays the level; the pop-up then waits for a button, so the frame stays
  // the same while timed.
  ScriptedInput script;
  scene.input().SetSource(&script);
  bot::Autoplay player(script, bot::DefaultStrategies(), {});
  for (int i = 0; i < 12000 && !game->SceneEquals(SceneName::LevelClearAfter); ++i) {
    player.Think(scene);
    scene.Step(kDt);
  }
  for (int i = 0; i < 90; ++i) scene.Step(kDt);
  Measure("sword comparison", scene, *window, pairs, frames);
  scene.System<RenderSystem>().SetBackend(nullptr);
  return 0;
}

}  // namespace
}  // namespace hs

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
  const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 60;
  return hs::Run(pairs, frames);
}
