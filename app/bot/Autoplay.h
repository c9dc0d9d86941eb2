#pragma once
// The player bot: each frame it looks at what the screen shows (the scene, the forging step) and
// lets that scene's or step's strategy move the finger; scenes and steps without a strategy are
// waited out with the finger lifted. It reports one line per completed level and stops the run
// when a scene or step lasts longer than a generous limit of game time.
//
//   Autoplay bot(script, DefaultStrategies(), {.levels = 1});
//   while (bot.status() == Autoplay::Status::Playing) {
//     bot.Think(scene);                      // decides the input of the next frame
//     scene.Step(dt);
//   }
//
// Level lines read: "autoplay: level 1 slot 0 StandardStage steps 7 coins 0 -> 300 frames 812 played 1
// gauge 33% owned 4 cleared 1": what the store holds once the level's pop-ups are done (levels
// completed, the reward gauge, owned catalogue items, cleared sword sets).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bot/Finger.h"
#include "app/bot/Strategy.h"
#include "game/common/SceneName.h"
#include "game/common/StepName.h"
#include "game/items/ItemData.h"
#include "game/items/LevelType.h"

namespace hs::bot {

// Who plays what: the scene strategies (StageSelect, ...) and the forging-step strategies.
struct StrategyBook {
  std::map<SceneName, std::unique_ptr<Strategy>> scenes;
  std::map<StepName, std::unique_ptr<Strategy>> steps;
};

StrategyBook DefaultStrategies();

class Autoplay {
 public:
  enum class Status { Playing, Done, Stuck };
  struct Limits {
    std::optional<int> levels;      // stop after this many completed levels
    float watchdogSeconds = 180.f;  // game time one scene or step may last
  };

  Autoplay(ScriptedInput& script, StrategyBook book, Limits limits);

  // Looks at the frame just stepped and schedules the finger for the next one.
  void Think(const Scene& scene);
  Status status() const { return status_; }
  int completedLevels() const { return completedLevels_; }
  // Level lines and the watchdog's error go here (stdout and stderr in the binary).
  std::function<void(const std::string&)> report = [](const std::string&) {};
  std::function<void(const std::string&)> error = [](const std::string&) {};
  // Told when a forging step is over, with the game time it lasted.
  std::function<void(StepName, float)> stepEnded = [](StepName, float) {};

 private:
  struct Where {
    std::optional<SceneName> scene;
    std::optional<StepName> step;  // during InGame
    bool operator==(const Where&) const = default;
  };
  struct LevelRecord {
    int slot = 0;
    LevelType levelType = LevelType::StandardStage;
    int coinsBefore = 0;
    int steps = 0;
    uint64_t startFrame = 0;
    std::vector<const ItemData*> ownedBefore;
  };

  static Where Look();
  void Enter(const Where& now, uint64_t frame);
  Strategy* StrategyFor(const Where& where) const;
  std::string Describe(const Where& where) const;

  Finger finger_;
  StrategyBook book_;
  Limits limits_;
  Status status_ = Status::Playing;
  Where where_;
  float whereSeconds_ = 0.f;
  std::optional<LevelRecord> level_;
  int completedLevels_ = 0;
};

}  // namespace hs::bot
