/*
 * Plays each level twice from the same store and seed: once to log when each moment shows, once to
 * photograph chosen frames. RunTour opens the GL window and calls Tour, which sets up each level's
 * store; TourOneLevel then runs both plays through PlayLevel and has ShotsOf turn the log into a
 * list of shots in between. It all rests on the two plays matching frame by frame, which the
 * second one checks at each picture. A TourFailure carries message and exit code back up to
 * RunTour.
 */
#include "app/tour/TourRun.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>

#include "app/CaptureMode.h"
#include "app/bot/Autoplay.h"
#include "app/tour/TourIndex.h"
#include "app/tour/TourLevels.h"
#include "app/tour/TourMoment.h"
#include "content/GameScene.h"
#include "content/items/LevelCycleLoader.h"
#include "engine/core/Random.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/items/SaveKeys.h"

namespace hs {
namespace {

// Exit code for a bot that got stuck, and also for a second play that differs from the first.
constexpr int kStuck = 3;

// Travels in an optional, where empty means success. The message has no program prefix, as RunTour
// adds it when printing.
struct TourFailure {
  int exitCode;
  std::string message;
};

using StoreContents = std::vector<StoreEntry>;

// A fresh in-memory store holding `contents`, so both plays of a level start from the same one.
Result<void> UseStore(const StoreContents& contents) {
  // Replaces the current store, so nothing the previous play wrote is left when the entries go in.
  SaveStore::UseInMemory();
  for (const StoreEntry& entry : contents) {
    StoreValue value;
    if (const int* i = std::get_if<int>(&entry.value))
      value = *i;
    else if (const float* f = std::get_if<float>(&entry.value))
      value = *f;
    else if (const std::string* s = std::get_if<std::string>(&entry.value))
      value = *s;
    else
      continue;  // an integer too wide for the game reads as missing anyway
    if (Result<void> set = SaveStore::Get().Set(entry.key, value); !set) return set;
  }
  return {};
}

// A picture to take: which moment, at which frame of the second play, into which file.
struct Shot {
  int frame = 0;
  tour::Moment moment;
  std::string file;
};

// `number` is taken by reference and raised for each shot, so the file names keep counting across
// levels and sort in the order of the tour.
std::vector<Shot> ShotsOf(const std::vector<tour::MomentSpan>& spans, int& number) {
  std::vector<Shot> shots;
  // Each span gives two shots. One from frame 10 to 15 is taken at 10 + 5 / 2 = 12 and at 15; one
  // that lasts a single frame gives both shots at that frame.
  for (const tour::MomentSpan& span : spans)
    for (const auto& [frame, when] :
         {std::pair{span.first + (span.last - span.first) / 2, "middle"}, std::pair{span.last, "end"}}) {
      char prefix[16];
      std::snprintf(prefix, sizeof prefix, "%03d-", ++number);
      shots.push_back(
          {frame, span.moment,
           prefix + std::string(ToString(span.moment.scene)) + "-" + span.moment.what + "-" + when + ".png"});
    }
  return shots;
}

using FrameHook = std::function<std::optional<TourFailure>(int frame, Scene& scene)>;

// One level played by the bot on a fresh game scene, on the store as it is now.
std::optional<TourFailure> PlayLevel(const Options& options, const FrameHook& before,
                                     const FrameHook& after) {
  // Seeding again for each play restarts the random sequence, without which the second play could
  // not be expected to repeat the first.
  Random::Seed(options.seed);
  ScriptedInput script;  // outlives the scene that reads it
  Scene scene;
  scene.input().SetSource(&script);
  if (Result<GameSceneHandles> built = BuildGameScene(scene, options.contentDir); !built)
    return TourFailure{1, "the game cannot start: " + built.error()};
  ApplyCaptureOption(scene, options);
  bot::Autoplay bot(script, bot::DefaultStrategies(), {.levels = 1});
  std::string stuck;
  // The bot reports its reason through this callback; it is kept until the status check in the
  // loop turns it into a failure.
  bot.error = [&](const std::string& line) { stuck = line; };
  const float dt = options.fixedDt.value_or(1.f / 60.f);
  // `before` runs between the bot's input and the step, `after` once the step is done, both with
  // the same frame number. A frame logged in the first play therefore names the same step in the
  // second. The frame on which the bot is found Done is not stepped and gets neither hook.
  for (int frame = 0;; ++frame) {
    bot.Think(scene);
    if (bot.status() == bot::Autoplay::Status::Done) break;
    if (bot.status() == bot::Autoplay::Status::Stuck) return TourFailure{kStuck, stuck};
    // `before` may be left empty, as the first play does. `after` is called without a test, so a
    // caller must supply it.
    if (before)
      if (std::optional<TourFailure> failed = before(frame, scene)) return failed;
    scene.Step(dt);
    if (std::optional<TourFailure> failed = after(frame, scene)) return failed;
  }
  return std::nullopt;
}

std::string Describe(const tour::Moment& moment) {
  return std::string(ToString(moment.scene)) + " " + moment.what;
}

// Plays the level twice and writes its pictures; `number` counts the pictures of the whole tour.
std::optional<TourFailure> TourOneLevel(const Options& options, const std::filesystem::path& dir,
                                        const StoreContents& store, int& number,
                                        tour::TourLevelPictures& pictures) {
  tour::MomentLog log;
  if (Result<void> used = UseStore(store); !used) return TourFailure{1, used.error()};
  if (std::optional<TourFailure> failed =
          PlayLevel(options, {}, [&](int frame, Scene&) -> std::optional<TourFailure> {
            log.Observe(frame, tour::CurrentMoment());
            return std::nullopt;
          }))
    return failed;

  const std::vector<Shot> shots = ShotsOf(log.spans(), number);
  std::multimap<int, const Shot*> byFrame;
  // The map points into `shots`, which must not change from here on. It is a multimap because the
  // middle and the end of a short span can fall on the same frame.
  for (const Shot& shot : shots) byFrame.emplace(shot.frame, &shot);
  size_t taken = 0;
  GlBackend gl;  // per level: the scene's meshes and textures go with it
  // The first play has written to its store, so the second gets a new one with the same starting
  // contents.
  if (Result<void> used = UseStore(store); !used) return TourFailure{1, used.error()};
  std::optional<TourFailure> failed = PlayLevel(
      options,
      [&](int frame, Scene& scene) -> std::optional<TourFailure> {
        // Only the pictured frames are drawn; drawing changes nothing the game reads.
        scene.System<RenderSystem>().SetBackend(byFrame.contains(frame) ? &gl : nullptr);
        return std::nullopt;
      },
      [&](int frame, Scene& scene) -> std::optional<TourFailure> {
        auto [from, to] = byFrame.equal_range(frame);
        if (from == to) return std::nullopt;
        // Read after the step, at the same point as in the first play's log, so the two can be
        // compared.
        const std::optional<tour::Moment> now = tour::CurrentMoment();
        int width = 0, height = 0;
        // Read once and shared by all shots of this frame.
        const std::vector<uint8_t> pixels = gl.ReadPixels(nullptr, width, height);
        scene.System<RenderSystem>().SetBackend(nullptr);
        for (auto it = from; it != to; ++it) {
          const Shot& shot = *it->second;
          // No moment at all also counts as different. The tour stops here, before saving, so that
          // no picture is filed under a moment it does not show.
          if (now != shot.moment)
            return TourFailure{kStuck, "the second play went another way: at frame " + std::to_string(frame) +
                                           " it shows " + (now ? Describe(*now) : "nothing") +
                                           " in place of " + Describe(shot.moment)};
          if (!SavePng((dir / shot.file).string(), width, height, pixels))
            return TourFailure{1, "cannot write " + (dir / shot.file).string()};
          // Added only after the file is written, so the index lists no picture that failed to
          // save.
          pictures.files.push_back(shot.file);
          ++taken;
        }
        return std::nullopt;
      });
  if (failed) return failed;
  // Catches a second play that was over before the later shots' frames came, which the check
  // inside the hook would never see.
  if (taken != shots.size())
    return TourFailure{kStuck, "the second play ended before its last picture (" + std::to_string(taken) +
                                   " of " + std::to_string(shots.size()) + ")"};
  return std::nullopt;
}

std::optional<TourFailure> Tour(const Options& options, const std::filesystem::path& dir,
                                std::vector<tour::TourLevelPictures>& pictures) {
  Result<std::vector<LevelProgressPlan>> cycle = LoadLevelCycle(options.contentDir / "data" / "levels.json");
  if (!cycle) return TourFailure{1, "the game cannot start: " + cycle.error()};
  std::vector<tour::TourLevel> levels = tour::TourLevels(*cycle);
  // The option can only shorten the tour: with four levels, 2 plays the first two and 9 still
  // plays four.
  if (options.levels && *options.levels < static_cast<int>(levels.size()))
    levels.resize(static_cast<size_t>(*options.levels));

  SaveStore::UseInMemory();  // a fresh player
  int number = 0;
  for (const tour::TourLevel& level : levels) {
    // Only the slot is overwritten. From the second level on, the current store is the one the
    // level before left after its second play, so the rest of the player's progress carries over.
    if (Result<void> set = SaveStore::Get().SetInt(SaveKeys::LevelProgressIndex(), level.slot); !set)
      return TourFailure{1, set.error()};
    Result<StoreContents> store = SaveStore::Get().Entries();
    if (!store) return TourFailure{1, store.error()};
    // Added before the level is played, so a level that fails still has its heading and the
    // pictures taken so far in the index.
    pictures.push_back({"Slot " + std::to_string(level.slot) + ", " + ToString(level.levelType), {}});
    std::printf("tour: slot %d %s\n", level.slot, ToString(level.levelType));
    std::fflush(stdout);
    if (std::optional<TourFailure> failed = TourOneLevel(options, dir, *store, number, pictures.back()))
      return failed;
  }
  return std::nullopt;
}

}  // namespace

int RunTour(const Options& options) {
  const std::filesystem::path dir = options.tour;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "hearthsmith: cannot create the tour folder %s: %s\n", dir.c_str(),
                 ec.message().c_str());
    return 1;
  }
  // Has to be set before the window is opened, because SDL reads it when its video part starts.
  // The final 1 replaces a value already in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);  // software GL: no display, no sound card
  std::string error;
  // Not used by name again, but it holds the GL context that the second plays draw in, so it must
  // live until Tour has returned.
  auto window = Window::Open({.width = options.windowWidth, .height = options.windowHeight}, error);
  if (!window) {
    std::fprintf(stderr, "hearthsmith: the tour needs an offscreen GL context: %s\n", error.c_str());
    return 1;
  }
  std::vector<tour::TourLevelPictures> pictures;
  const std::optional<TourFailure> failed = Tour(options, dir, pictures);
  // The index shows what was taken, also when the tour stopped half way.
  if (Result<void> written = tour::WriteTourIndex(dir / "index.html", pictures); !written) {
    std::fprintf(stderr, "hearthsmith: %s\n", written.error().c_str());
    return 1;
  }
  if (failed) {
    std::fprintf(stderr, "hearthsmith: the tour did not finish: %s\n", failed->message.c_str());
    return failed->exitCode;
  }
  size_t count = 0;
  for (const tour::TourLevelPictures& level : pictures) count += level.files.size();
  std::printf("hearthsmith: tour of %zu levels, %zu pictures in %s\n", pictures.size(), count,
              (dir / "index.html").c_str());
  return 0;
}

}  // namespace hs
