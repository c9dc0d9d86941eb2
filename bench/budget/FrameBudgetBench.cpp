// The frame budget: the player bot plays one level of each kind (slot 0, slot 2, the first special
// and the first bonus slot of the cycle) and every frame's wall time is put under its level and
// phase (forging step, after-level pop-up or scene). The table gives per row the frames, the median,
// the 99th percentile and the slowest frame against the 300 fps budget of 3.33 ms: a step's 99th
// percentile at most half of it, pouring's at most all of it, pop-ups and scenes at most all of it,
// and no frame of any row over 8 ms. Each row also shows the most rigid bodies the physics world
// held in its frames.
//
//   bench_frame_budget [--windowed] [--check] [--fixed-dt S] [--seed N] [--profile NAME|all]
//
// Besides the bot, clumsy players (ClumsyPlayer.h) play the same levels: each forging step begins
// with kClumsySeconds of one gesture (hold-still, pour-slowly, sweep-off, tap-random, circles,
// finger-down) before the bot finishes it. Their rows carry the bot's targets: no player behaviour
// may grow the frame. --profile picks one (bot for the bot alone); all of them by default.
//
// Headless by default: the game loop without GL, as tests and the bot run it. --windowed draws
// every frame through SDL's offscreen driver into a 540 x 960 software-GL window, counts the
// buffer swap in the frame and waits for the GPU to finish it (a fence), so each frame pays for
// its own rendering. Windowed rows are held to 60 fps instead (median 16.7 ms, 99th percentile
// 33 ms, no per-frame ceiling) and leave out the first second of each level, when its pictures
// are first drawn. Frames step by --fixed-dt (default 1/60 s, the game's fixed step for
// headless runs and the bot). That is the harder case for the table: a 0.02 s physics step falls
// on five frames of six instead of one of six at 300 fps. Shorter steps are no lighter either: the
// pour spills its drops per frame, so at 1/300 s it spills five times as many a second. The levels
// in between are played but not listed. A frame is timed from the start of the scene's step to its
// end (input, physics, scripts, routines, animation, rendering and end-of-frame destruction); the
// bot's look at the screen before it is not. Headless frames are timed by the main thread's CPU
// time, windowed ones by the wall clock.
//
// Exit code: 0 after the table; 1 with --check when a row misses its target; 2 when the levels
// could not be played (bad content, the bot stuck, no window, the window closed or the run
// interrupted by SIGINT or SIGTERM).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Autoplay.h"
#include "bench/budget/ClumsyPlayer.h"
#include "bench/budget/FrameTable.h"
#include "content/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/forging/WaterDrop.h"
#include "game/items/DataController.h"
#include "game/ui/LevelProgressBar.h"
#include "game/ui/UIManager.h"

namespace hs::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Headless, a frame is all work of this thread: its CPU time, which the other processes of a
// shared machine do not lengthen. Windowed, the driver works beside it, so the wall clock.
double FrameClockMs(bool wall) {
  if (wall) return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The whole process, software GL's rasteriser threads included.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
constexpr int kMaxLevels = 40;  // more than a whole cycle: a missing kind of slot is an error

struct Args {
  bool windowed = false;
  bool check = false;
  float dt = 1.f / 60.f;
  uint64_t seed = 1;
  std::vector<Profile> profiles = AllProfiles();
};

std::optional<Args> Parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--windowed") {
      args.windowed = true;
    } else if (a == "--check") {
      args.check = true;
    } else if (a == "--fixed-dt" && hasValue) {
      char* end = nullptr;
      args.dt = std::strtof(argv[++i], &end);
      if (*end != '\0' || !(args.dt > 0.f && args.dt <= 0.25f)) return std::nullopt;
    } else if (a == "--profile" && hasValue) {
      const std::string name = argv[++i];
      if (name == "all") {
        args.profiles = AllProfiles();
      } else if (const std::optional<Profile> p = ProfileNamed(name)) {
        args.profiles = {*p};
      } else {
        return std::nullopt;
      }
    } else if (a == "--seed" && hasValue) {
      char* end = nullptr;
      args.seed = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return args;
}

// The level the next frames belong to, read when a level's Initialize begins (the stored slot has
// moved on to it by then).
struct LevelKind {
  int slot = 0;
  LevelType type = LevelType::StandardStage;
  std::string Label() const { return "slot " + std::to_string(slot) + " " + ToString(type); }
};

LevelKind UpcomingLevel() {
  LevelKind kind;
  if (const DataController* data = DataController::Instance()) kind.slot = data->LevelProgressIndex_LOCAL();
  if (const UIManager* ui = UIManager::Instance())
    if (LevelProgressBar* bar = ui->levelProgressBar.Get())
      if (const LevelProgressPlan* plan = bar->GetLevelProgressPlan(kind.slot)) kind.type = plan->levelType;
  return kind;
}

// Which of the four kinds a level stands for, once each.
class KindsToList {
 public:
  bool Wanted(const LevelKind& level) {
    bool* seen = nullptr;
    if (level.slot == 0)
      seen = &slot0_;
    else if (level.slot == 2)
      seen = &slot2_;
    else if (level.type == LevelType::SpecialStage)
      seen = &special_;
    else if (level.type == LevelType::BonusStage)
      seen = &bonus_;
    if (!seen || *seen) return false;
    *seen = true;
    return true;
  }
  bool AllSeen() const { return slot0_ && slot2_ && special_ && bonus_; }

 private:
  bool slot0_ = false, slot2_ = false, special_ = false, bonus_ = false;
};

bool EnteredInitialize(std::optional<SceneName>& last) {
  const GameManager* game = GameManager::Instance();
  const ScenePlan* plan = game ? game->nowScenePlan.Get() : nullptr;
  const std::optional<SceneName> now = plan ? std::optional(plan->sceneName) : std::nullopt;
  const bool entered = now == SceneName::Initialize && last != SceneName::Initialize;
  last = now;
  return entered;
}

// The most drops the pour had at once, the most of them simulated (in the physics world), and the
// frames in which they began to gather into the blade.
struct PourPeak {
  int drops = 0;
  int simulated = 0;
  std::vector<double> gatherMs;
  bool gathering = false;

  void Look(double ms) {
    const StageManager* stage = StageManager::Instance();
    const PouringZone* zone = stage ? stage->PouringZone() : nullptr;
    const Transform* parent = zone ? zone->waterDropParent.Get() : nullptr;
    if (!parent) return;
    int live = 0;
    for (int i = 0; i < parent->childCount(); ++i)
      if (const WaterDrop* drop = parent->GetChild(i)->GetComponent<WaterDrop>(); drop && drop->IsSimulated())
        ++live;
    drops = std::max(drops, parent->childCount());
    simulated = std::max(simulated, live);
    const WaterDrop* first = parent->childCount() ? parent->GetChild(0)->GetComponent<WaterDrop>() : nullptr;
    const bool now = first && first->nowMoveRoutine.IsRunning();
    if (now && !gathering) gatherMs.push_back(ms);
    gathering = now;
  }
};

// Plays the four kinds of level with the profile's player and adds their frames to the table.
// 0 when they were played; 2 when they could not be (the exit code's meaning).
int PlayProfile(const Args& args, Profile profile, Window* window, GlBackend* gl, FrameTable& table,
                std::vector<std::string>& notes) {
  Random::Seed(args.seed);
  SaveStore::UseInMemory();
  ScriptedInput script;  // the bot's finger; outlives the scene that reads it
  Scene scene;
  scene.input().SetSource(&script);
  if (gl) scene.System<RenderSystem>().SetBackend(gl);
  scene.System<AudioSystem>().MakeClipsAhead();  // as the game's runners do
  if (Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR); !built) {
    std::fprintf(stderr, "frame budget: the game cannot start: %s\n", built.error().c_str());
    return 2;
  }
  bot::Autoplay bot(script, ClumsyStrategies(profile), {.levels = kMaxLevels});
  bot.report = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
  bot.error = [](const std::string& line) { std::fprintf(stderr, "frame budget: %s\n", line.c_str()); };

  KindsToList kinds;
  InputState ignoredInput;  // the window's own events; the bot's finger is the input
  std::optional<SceneName> lastScene;
  LevelKind level;
  bool listed = false;      // the frames before the first level's Initialize build the scene
  double levelSeconds = 0;  // game time since the listed level's Initialize began
  const std::string who = profile == Profile::Bot ? "" : std::string(ToString(profile)) + " ";
  PourPeak pour;
  while (bot.status() == bot::Autoplay::Status::Playing) {
    // SDL turns SIGINT and SIGTERM into a quit event once the window is open: without this check
    // a windowed run could not be stopped and played on to its end.
    if (window && !window->PumpEvents(ignoredInput)) {
      std::fprintf(stderr, "frame budget: the window was closed or the run interrupted; no table\n");
      scene.System<RenderSystem>().SetBackend(nullptr);
      return 2;
    }
    bot.Think(scene);
    const double start = FrameClockMs(window != nullptr);
    const double cpuStart = ProcessCpuMs();
    scene.Step(args.dt);
    if (window) {
      window->SwapBuffers();
      gl->WaitForFrame();
    }
    const double ms = FrameClockMs(window != nullptr) - start;
    const double cpuMs = ProcessCpuMs() - cpuStart;

    if (EnteredInitialize(lastScene)) {
      if (kinds.AllSeen()) break;
      level = UpcomingLevel();
      listed = kinds.Wanted(level);
      levelSeconds = 0;
    }
    levelSeconds += static_cast<double>(args.dt);
    if (!listed) continue;
    FramePhase phase = CurrentPhase();
    if (window) {
      if (levelSeconds <= 1.0) continue;
      phase.targetMs = kWindowedTargetMs;
      phase.medianTargetMs = kWindowedMedianTargetMs;
    } else {
      phase.ceilingMs = kFrameCeilingMs;
    }
    table.Add(who + level.Label(), phase, ms, cpuMs, scene.System<PhysicsWorld>().bodyCount());
    if (phase.name == "step Pouring") pour.Look(ms);
  }
  if (gl) scene.System<RenderSystem>().SetBackend(nullptr);
  if (!kinds.AllSeen()) {
    std::fprintf(stderr, "frame budget: %s did not reach a level of every kind (%d levels played)\n",
                 ToString(profile), bot.completedLevels());
    return 2;
  }
  std::string gather;
  for (const double ms : pour.gatherMs) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%s%.3f", gather.empty() ? "" : ", ", ms);
    gather += figure;
  }
  notes.push_back(std::string(ToString(profile)) + ": pouring peaked at " + std::to_string(pour.drops) +
                  " drops, at most " + std::to_string(pour.simulated) +
                  " of them simulated; gathering frames " + gather + " ms");
  return 0;
}

int Run(const Args& args) {
  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> gl;
  if (args.windowed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // real GL in software, no display, no sound card
    std::string error;
    window = Window::Open({.width = 540, .height = 960}, error);
    if (!window) {
      std::fprintf(stderr, "frame budget: %s\n", error.c_str());
      return 2;
    }
    gl = std::make_unique<GlBackend>();
  }

  FrameTable table;
  std::vector<std::string> notes;
  for (const Profile profile : args.profiles)
    if (const int code = PlayProfile(args, profile, window.get(), gl.get(), table, notes); code != 0)
      return code;

  std::printf("frame budget: %s, frame dt %.5f s, seed %llu; 300 fps = %.2f ms a frame\n",
              args.windowed ? "offscreen software GL window 540 x 960" : "headless",
              static_cast<double>(args.dt), static_cast<unsigned long long>(args.seed),
              static_cast<double>(kFrameBudgetMs));
  if (args.windowed)
    std::printf(
        "targets (every row, after the first second of each level): median %.1f ms, 99th percentile "
        "%.0f ms; each frame waited for with a fence\n\n",
        static_cast<double>(kWindowedMedianTargetMs), static_cast<double>(kWindowedTargetMs));
  else
    std::printf(
        "targets (99th percentile): steps %.2f ms, pouring %.2f ms, pop-ups and scenes %.2f ms; "
        "every frame at most %.2f ms\n\n",
        static_cast<double>(kStepTargetMs), static_cast<double>(kPouringTargetMs),
        static_cast<double>(kFrameBudgetMs), static_cast<double>(kFrameCeilingMs));
  table.Print(stdout);
  std::printf("\n");
  for (const std::string& note : notes) std::printf("%s\n", note.c_str());
  const bool ok = table.AllWithinTarget();
  std::printf("\nframe budget: %s\n", ok ? "every row within its target" : "a row is OVER its target");
  // The table is out before the teardown: the GL backend and the window go next, and a stall
  // there (or in the driver's exit) is told by the lines below.
  std::fflush(stdout);
  std::fprintf(stderr, "frame budget: closing%s\n", args.windowed ? " the GL backend and the window" : "");
  return args.check && !ok ? 1 : 0;
}

}  // namespace
}  // namespace hs::bench

int main(int argc, char** argv) {
  const std::optional<hs::bench::Args> args = hs::bench::Parse(argc, argv);
  if (!args) {
    std::fprintf(stderr,
                 "usage: bench_frame_budget [--windowed] [--check] [--fixed-dt SECONDS] [--seed N] "
                 "[--profile bot|hold-still|pour-slowly|sweep-off|tap-random|circles|finger-down|all]\n");
    return 2;
  }
  const int code = hs::bench::Run(*args);
  std::fprintf(stderr, "frame budget: closed; exit %d\n", code);
  return code;
}
