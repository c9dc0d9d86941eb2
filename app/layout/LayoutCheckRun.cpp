#include "app/layout/LayoutCheckRun.h"

#include <cstdio>
#include <map>
#include <set>

#include "app/bot/Autoplay.h"
#include "app/tour/TourLevels.h"
#include "app/tour/TourMoment.h"
#include "content/GameScene.h"
#include "content/items/LevelCycleLoader.h"
#include "engine/canvas/LayoutAudit.h"
#include "engine/canvas/Text.h"
#include "engine/core/Random.h"
#include "engine/render/Screen.h"
#include "engine/store/SaveStore.h"
#include "game/items/SaveKeys.h"

namespace hs {
namespace {

constexpr float kFrameSeconds = 1.f / 60.f;
// Longer than any pop-in, slide or fade of the HUD and its pop-ups.
constexpr float kSettledSeconds = 0.6f;
constexpr int kStuck = 3;
// The bot plays on the portrait screen its strategies are proven on, whatever size is checked: the
// layout depends on the screen only through the canvases' fit, which the check redoes each frame.
constexpr std::pair<int, int> kPlayedScreen{540, 960};

std::string MomentName() {
  const std::optional<tour::Moment> moment = tour::CurrentMoment();
  return moment ? std::string(ToString(moment->scene)) + " " + moment->what : "between pages";
}

// Faults by key with the frames they have stood; each is reported once, when it has settled.
class FaultWatch {
 public:
  explicit FaultWatch(int settledFrames) : settledFrames_(settledFrames) {}

  void Observe(const std::vector<LayoutFault>& faults) {
    std::map<std::string, int> standing;
    for (const LayoutFault& fault : faults) {
      const std::string key = fault.Key();
      const int frames = (standing_.contains(key) ? standing_[key] : 0) + 1;
      standing[key] = frames;
      if (frames == settledFrames_ && reported_.insert(key).second)
        lines_.push_back("[" + MomentName() + "] " + fault.Describe());
    }
    standing_ = std::move(standing);
  }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  int settledFrames_;
  std::map<std::string, int> standing_;
  std::set<std::string> reported_;
  std::vector<std::string> lines_;
};

// One level played by the bot on a fresh game scene, the layout checked every frame.
int PlayLevel(const Options& options, std::pair<int, int> checked, FaultWatch& watch) {
  Random::Seed(options.seed);
  ScriptedInput script;  // outlives the scene that reads it
  Scene scene;
  scene.input().SetSource(&script);
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", built.error().c_str());
    return 1;
  }
  bot::Autoplay bot(script, bot::DefaultStrategies(), {.levels = 1});
  std::string stuck;
  bot.error = [&](const std::string& line) { stuck = line; };
  CanvasSystem& canvases = scene.System<CanvasSystem>();
  while (true) {
    bot.Think(scene);
    if (bot.status() == bot::Autoplay::Status::Done) return 0;
    if (bot.status() == bot::Autoplay::Status::Stuck) {
      std::fprintf(stderr, "hearthsmith: the layout check's bot got stuck: %s\n", stuck.c_str());
      return kStuck;
    }
    scene.Step(kFrameSeconds);
    // The canvases fit whatever screen they are asked about: lay them out at the size checked,
    // then give the bot its own screen back for the next frame's input.
    Screen::SetSize(checked.first, checked.second);
    watch.Observe(FindLayoutFaults(
        canvases, Vector2(static_cast<float>(checked.first), static_cast<float>(checked.second))));
    Screen::SetSize(kPlayedScreen.first, kPlayedScreen.second);
    canvases.Canvases();  // the bot reads the buttons' places before the next frame fits them
  }
}

}  // namespace

int RunLayoutCheck(const Options& options) {
  const auto [width, height] = *options.layoutCheck;
  Screen::SetSize(kPlayedScreen.first, kPlayedScreen.second);
  Text::SetSizeScale(options.textScale);
  Result<std::vector<LevelProgressPlan>> cycle = LoadLevelCycle(options.contentDir / "data" / "levels.json");
  if (!cycle) {
    std::fprintf(stderr, "hearthsmith: the game cannot start: %s\n", cycle.error().c_str());
    return 1;
  }
  SaveStore::UseInMemory();  // a fresh player
  FaultWatch watch(static_cast<int>(kSettledSeconds / kFrameSeconds));
  for (const tour::TourLevel& level : tour::TourLevels(*cycle)) {
    if (Result<void> set = SaveStore::Get().SetInt(SaveKeys::LevelProgressIndex(), level.slot); !set) {
      std::fprintf(stderr, "hearthsmith: %s\n", set.error().c_str());
      return 1;
    }
    if (const int code = PlayLevel(options, *options.layoutCheck, watch); code != 0) return code;
  }
  for (const std::string& line : watch.lines())
    std::printf("layout %dx%d: %s\n", width, height, line.c_str());
  std::printf("hearthsmith: layout check at %dx%d, text at %g x: %zu faults\n", width, height,
              static_cast<double>(options.textScale), watch.lines().size());
  return watch.lines().empty() ? 0 : 1;
}

}  // namespace hs
