// The bot plays many levels in one process, headless, and the peak memory is compared between an
// early checkpoint and the end: memory that keeps growing with the levels played is a leak.
//
//   build/release/bench/soak/soak_run --levels 500 --baseline 50 [--seed N] [--tolerance 0.05]
//
// Prints a line per level (the game's level line) and one per checkpoint (every --every levels)
// with the peak resident size (VmHWM), the current one (VmRSS) and the scene's live objects, and a
// line wherever the peak rises by half a megabyte or more, naming the scene and step.
// Exits 0 only when every level completed, no error was logged, and the peak at the end is within
// the tolerance of the peak at the baseline level; 1 otherwise.

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/bot/Autoplay.h"
#include "content/GameScene.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"

namespace {

struct SoakOptions {
  int levels = 500;
  int baseline = 50;
  int every = 50;
  unsigned seed = 1;
  double tolerance = 0.05;
};

bool ParseSoakOptions(int argc, char** argv, SoakOptions& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (flag == "--levels")
      out.levels = std::atoi(value);
    else if (flag == "--baseline")
      out.baseline = std::atoi(value);
    else if (flag == "--every")
      out.every = std::atoi(value);
    else if (flag == "--seed")
      out.seed = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
    else if (flag == "--tolerance")
      out.tolerance = std::atof(value);
    else
      return false;
  }
  return out.levels > 0 && out.baseline > 0 && out.baseline <= out.levels && out.every > 0;
}

// A "Vm...:  1234 kB" field of /proc/self/status, in kB.
long StatusKb(std::string_view field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':')
      return std::atol(line.c_str() + field.size() + 1);
  return -1;
}

constexpr long kPeakStepKb = 512;

std::string WhereTheGameIs() {
  const hs::GameManager* game = hs::GameManager::Instance();
  const hs::ScenePlan* plan = game ? game->nowScenePlan.Get() : nullptr;
  if (!plan) return "no scene";
  std::string where = std::string("scene ") + hs::ToString(plan->sceneName);
  if (plan->sceneName == hs::SceneName::InGame)
    if (const hs::StageManager* stage = hs::StageManager::Instance(); stage && stage->nowStepPlan)
      where += std::string(" step ") + hs::ToString(stage->NowStepName());
  return where;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace hs;
  SoakOptions options;
  if (!ParseSoakOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: soak_run [--levels N] [--baseline N] [--every N] [--seed N] [--tolerance F]\n");
    return 2;
  }
  int errors = 0;
  const int sink = Log::AddSink([&errors](LogLevel level, std::string_view text) {
    if (level != LogLevel::Error) return;
    ++errors;
    std::fprintf(stderr, "soak: error logged: %.*s\n", static_cast<int>(text.size()), text.data());
  });

  const std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("hearthsmith-soak-" + std::to_string(getpid()));
  std::filesystem::remove_all(dataDir);
  if (Result<void> opened = SaveStore::UseDataDirectory(dataDir); !opened) {
    std::fprintf(stderr, "soak: %s\n", opened.error().c_str());
    return 1;
  }
  Random::Seed(options.seed);

  long baselinePeak = -1;
  int exitCode = 0;
  {
    ScriptedInput script;  // outlives the scene that reads it
    Scene scene;
    scene.input().SetSource(&script);
    if (Result<GameSceneHandles> built = BuildGameScene(scene, HS_BENCH_CONTENT_DIR); !built) {
      std::fprintf(stderr, "soak: the game cannot start: %s\n", built.error().c_str());
      return 1;
    }
    bot::Autoplay bot(script, bot::DefaultStrategies(), {.levels = options.levels});
    bot.report = [&](const std::string& line) {
      std::printf("%s\n", line.c_str());
      const int level = bot.completedLevels();
      if (level == options.baseline) baselinePeak = StatusKb("VmHWM");
      if (level % options.every == 0 || level == options.baseline || level == options.levels)
        std::printf("soak: after %d levels peak %ld kB, resident %ld kB, %zu objects\n", level,
                    StatusKb("VmHWM"), StatusKb("VmRSS"), scene.objectCount());
      std::fflush(stdout);
    };
    bot.error = [&](const std::string& line) { std::fprintf(stderr, "soak: %s\n", line.c_str()); };
    long peak = StatusKb("VmHWM");
    while (bot.status() == bot::Autoplay::Status::Playing) {
      bot.Think(scene);
      scene.Step(1.f / 60.f);
      // Where the peak rises, so that a jump can be traced to a scene or step.
      if (scene.time().frameCount % 30 != 0) continue;
      const long now = StatusKb("VmHWM");
      if (now - peak >= kPeakStepKb)
        std::printf("soak: peak rose to %ld kB in level %d, %s, %zu objects\n", now,
                    bot.completedLevels() + 1, WhereTheGameIs().c_str(), scene.objectCount());
      peak = std::max(peak, now);
    }
    if (bot.status() != bot::Autoplay::Status::Done) exitCode = 1;
  }
  Log::RemoveSink(sink);
  SaveStore::UseInMemory();  // closes the file before its folder goes
  std::filesystem::remove_all(dataDir);

  const long finalPeak = StatusKb("VmHWM");
  const double growth = baselinePeak > 0 ? static_cast<double>(finalPeak - baselinePeak) / baselinePeak : 1.0;
  std::printf("soak: peak after %d levels %ld kB, after %d levels %ld kB (%+.2f %%), %d errors logged\n",
              options.baseline, baselinePeak, options.levels, finalPeak, growth * 100.0, errors);
  if (errors > 0 || growth > options.tolerance) exitCode = 1;
  return exitCode;
}
