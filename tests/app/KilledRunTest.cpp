// The game killed with SIGKILL at random moments of a bot run: after each kill the store holds what
// the last printed level line reported, or a state the next level's commits lead to from there,
// never a mix; the restarted game plays on from it, and two games never share one save at once.
//
// The kill moments come from a seeded generator: HS_KILL_SEED=<n> repeats a failing run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "content/items/CatalogueLoader.h"
#include "content/items/LevelCycleLoader.h"
#include "game/items/SaveKeys.h"
#include "game/ui/AfterPopUp_GaugeGet.h"
#include "tests/app/HearthsmithRun.h"
#include "tests/support/ContentDir.h"

namespace hs {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using testing::CliTest;
using testing::Hearthsmith;

// What the store holds, as the level lines count it.
struct Stored {
  int coins = 0;
  int played = 0;
  int slot = 0;
  float gauge = 0.f;
  int owned = 0;
  int cleared = 0;
  int ownedForSale = 0;       // owned items a player can buy with coins
  int ownedForSaleValue = 0;  // their prices added up
  int GaugePercent() const { return static_cast<int>(std::trunc(gauge * 100.f)); }
};

// The gauge after one more level: reset once full, then raised by a step.
float NextGauge(float gauge) {
  const float base = gauge >= 1.f ? 0.f : gauge;
  return std::clamp(base + AfterPopUp_GaugeGet::kStepPerLevel, 0.f, 1.f);
}

std::ostream& operator<<(std::ostream& out, const Stored& s) {
  return out << "{coins " << s.coins << ", played " << s.played << ", slot " << s.slot << ", gauge "
             << s.gauge << ", owned " << s.owned << ", cleared " << s.cleared << "}";
}

// "autoplay: level 3 slot 2 StandardStage steps 9 coins 500 -> 1355 frames 4907 played 3 gauge 100%
// owned 8 cleared 2"
struct LevelLine {
  int slot, coinsBefore, coinsAfter, played, gaugePercent, owned, cleared;
};

std::optional<LevelLine> ParseLevelLine(const std::string& line) {
  static const std::regex pattern(
      R"(autoplay: level \d+ slot (\d+) \w+ steps \d+ coins (-?\d+) -> (-?\d+) frames \d+ played (\d+) )"
      R"(gauge (\d+)% owned (\d+) cleared (\d+))");
  std::smatch m;
  if (!std::regex_search(line, m, pattern)) return std::nullopt;
  auto at = [&m](int i) { return std::stoi(m[i].str()); };
  return LevelLine{at(1), at(2), at(3), at(4), at(5), at(6), at(7)};
}

// The game's running process, its output read as it comes.
class GameProcess {
 public:
  explicit GameProcess(const std::string& args) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      const std::string command = std::string("exec ") + HEARTHSMITH_BINARY + " " + args;
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
  }
  ~GameProcess() {
    if (pid_ > 0 && !waited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {out_, err_})
      if (fd >= 0) close(fd);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Reads what is there until `done` holds, the process ends, or the deadline passes. True when
  // `done` held.
  template <class Done>
  bool ReadUntil(Clock::time_point deadline, Done&& done) {
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) return false;
      pollfd fds[] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      poll(fds, 2, static_cast<int>(std::min<long>(left.count(), 50)));
      const bool outOpen = Drain(out_, stdout_);
      const bool errOpen = Drain(err_, stderr_);
      if (!outOpen && !errOpen) return done();
    }
    return true;
  }

  void Kill() {
    kill(pid_, SIGKILL);
    Wait();
  }

  // Waits for the end, reading the rest of the output; the exit code, or -signal.
  int Wait() {
    ReadUntil(Clock::time_point::max(), [] { return false; });
    int status = 0;
    waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  const std::string& out() const { return stdout_; }
  const std::string& err() const { return stderr_; }
  std::vector<LevelLine> LevelLines() const {
    std::vector<LevelLine> lines;
    std::istringstream in(stdout_);
    for (std::string line; std::getline(in, line);)
      if (std::optional<LevelLine> parsed = ParseLevelLine(line)) lines.push_back(*parsed);
    return lines;
  }

 private:
  // False once the pipe is closed.
  static bool Drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) {
        into.append(buffer, static_cast<size_t>(n));
        continue;
      }
      return n < 0 && errno == EAGAIN;
    }
  }

  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  bool waited_ = false;
  std::string stdout_, stderr_;
};

// Logged as the after-level pop-ups begin: from here on the level's results are committed.
constexpr const char* kAfterLevelStarts = "TotalAfterPopUpRoutine";

// The store's states one level of bot play passes through, as seen from the state `from` the
// last level line reported. The level's commits, in order: its result in one transaction (the
// play counted, the slot moved on and the sword set cleared, with the reward's coins; or, for a
// mission failed without the skip video, 75 coins alone); then the reward pop-ups' grants, each
// one commit (an item or coins); the gauge, reset once full, then raised by a third; the gift
// boxes. Purchases come before the result, each with its item in one transaction: past the first
// play (whose grant may be a Normal ore) only a purchase makes a Normal handle or ore owned, so
// the coins it cost are known. Coins never drop otherwise. Before the result only the very first
// play grants items (the first mission's sword set and ore).
std::string WhyNotReachable(const Stored& from, const Stored& now, int slots) {
  const int played = now.played - from.played;
  const bool canBuy = from.played > 0;
  const int spent = canBuy ? now.ownedForSaleValue - from.ownedForSaleValue : 0;
  const int bought = canBuy ? now.ownedForSale - from.ownedForSale : 0;
  if (spent < 0 || bought < 0) return "a bought item was lost";
  const int coins = now.coins - from.coins + spent;
  const int owned = now.owned - from.owned;
  const int cleared = now.cleared - from.cleared;
  if (played < 0 || played > 1) return "the play count moved by " + std::to_string(played);
  if (now.slot != (from.slot + played) % slots) return "the slot did not move with the play count";
  if (cleared < 0 || cleared > played) return "the cleared sword sets moved without a counted play";
  if (coins < 0) return "coins were lost";
  if (owned < 0) return "owned items were lost";
  if (owned > 5) return "more items than one level grants";
  constexpr int kLeastResultCoins = 75;
  const bool resultCommitted = coins >= kLeastResultCoins;
  if (played == 1 && !resultCommitted) return "the play was counted without its reward";
  const bool gaugeKept = now.gauge == from.gauge;
  const bool gaugeMoved = (from.gauge >= 1.f && now.gauge == 0.f) || now.gauge == NextGauge(from.gauge);
  if (!gaugeKept && !gaugeMoved) return "the gauge holds a value no level leads to";
  if (!gaugeKept && !resultCommitted) return "the gauge moved before the level's result was committed";
  if (!resultCommitted && owned - bought > (from.played == 0 ? 2 : 0))
    return "items were granted before the level's result was committed";
  return "";
}

class KilledRunTest : public CliTest {
 protected:
  void SetUp() override {
    CliTest::SetUp();
    Result<std::vector<LevelProgressPlan>> cycle =
        LoadLevelCycle(testing::TestContentDir() / "data/levels.json");
    ASSERT_TRUE(cycle.ok()) << cycle.error();
    slots = static_cast<int>(cycle->size());
    ASSERT_GT(slots, 0);
    Result<CatalogueData> catalogue = LoadCatalogue(testing::TestContentDir() / "data/catalogue.json");
    ASSERT_TRUE(catalogue.ok()) << catalogue.error();
    for (const auto* list : {&catalogue->bladeHandles, &catalogue->ores})
      for (const CatalogueItem& item : *list)
        if (item.grade == ItemGrade::Normal && !item.defaultPurchased)
          pricesForSale[SaveKeys::ItemStem(item.type, item.uniqueIndex)] = item.price;
  }

  std::string AutoplayArgs(int levels, unsigned seed) const {
    return WithDataDir("--headless --autoplay --fixed-dt 0.0166667 --log-level debug --levels " +
                       std::to_string(levels) + " --seed " + std::to_string(seed));
  }

  // The store as `save show` lists it; fails the test when it cannot be read.
  Stored ReadStore() const {
    testing::CommandRun shown = Hearthsmith(WithDataDir("save show"));
    EXPECT_EQ(shown.exitCode, 0) << shown.output;
    Stored s;
    std::istringstream in(shown.output);
    for (std::string line; std::getline(in, line);) {
      std::istringstream fields(line);
      std::string key, type, value;
      if (!std::getline(fields, key, '\t') || !std::getline(fields, type, '\t') ||
          !std::getline(fields, value))
        continue;
      auto endsWith = [&key](const char* tail) { return key.ends_with(tail); };
      if (key == "6Coin_LOCAL")
        s.coins = std::stoi(value);
      else if (key == "6StagePlayCount_LOCAL")
        s.played = std::stoi(value);
      else if (key == "6LevelProgressIndex_LOCAL")
        s.slot = std::stoi(value);
      else if (key == "6AfterPopUp_GaugeGet_Perone_Local")
        s.gauge = std::stof(value);
      else if (endsWith("_IsOwned") && value == "1") {
        ++s.owned;
        if (auto price = pricesForSale.find(key.substr(0, key.size() - std::string("_IsOwned").size()));
            price != pricesForSale.end())
          ++s.ownedForSale, s.ownedForSaleValue += price->second;
      } else if (key.starts_with("6_SwordSet_") && endsWith("_IsCleared"))
        s.cleared += value == "1";
    }
    return s;
  }

  // Follows the level lines from `start`: each line must begin where the store stood and report
  // the store's state after it. Returns the state after the last one.
  Stored FollowLines(Stored state, const std::vector<LevelLine>& lines) const {
    for (const LevelLine& line : lines) {
      EXPECT_EQ(line.slot, state.slot) << "a level began in another slot than the stored one";
      EXPECT_EQ(line.coinsBefore, state.coins) << "a level began with other coins than the stored ones";
      const int played = line.played - state.played;
      EXPECT_TRUE(played == 0 || played == 1) << "the play count moved by " << played;
      state.slot = (state.slot + played) % slots;
      state.coins = line.coinsAfter;
      state.played = line.played;
      state.owned = line.owned;
      state.cleared = line.cleared;
      state.gauge = NextGauge(state.gauge);
      EXPECT_EQ(state.GaugePercent(), line.gaugePercent) << "the gauge did not move by one step";
    }
    return state;
  }

  void ExpectReported(const Stored& stored, const Stored& reported) const {
    EXPECT_EQ(stored.coins, reported.coins);
    EXPECT_EQ(stored.played, reported.played);
    EXPECT_EQ(stored.slot, reported.slot);
    EXPECT_EQ(stored.owned, reported.owned);
    EXPECT_EQ(stored.cleared, reported.cleared);
    EXPECT_EQ(stored.gauge, reported.gauge);
  }

  bool NothingMovedAside() const {
    for (const auto& entry : std::filesystem::directory_iterator(dataDir))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
    return true;
  }

  int slots = 0;
  std::map<std::string, int> pricesForSale;  // by the item's stored key stem
};

TEST_F(KilledRunTest, EveryKillLeavesACommittedStateAndTheGamePlaysOn) {
  const char* seedText = std::getenv("HS_KILL_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : 20261224u;
  std::mt19937 random(seed);
#ifdef NDEBUG
  constexpr int kTrials = 9;
#else
  constexpr int kTrials = 4;  // the sanitizers slow the game several times over
#endif
  const auto limit = std::chrono::minutes(5);

  // One whole level first: it makes the store the game starts from and times a level and its
  // after-level pop-ups, which set the range the kill moments are drawn from.
  double levelSeconds = 0, afterLevelSeconds = 0;
  {
    GameProcess game(AutoplayArgs(1, seed));
    ASSERT_TRUE(game.started());
    const auto start = Clock::now();
    ASSERT_TRUE(game.ReadUntil(start + limit, [&] {
      return game.err().find(kAfterLevelStarts) != std::string::npos;
    })) << game.err().substr(0, 4000);
    const auto afterLevel = Clock::now();
    ASSERT_EQ(game.Wait(), 0) << game.out();
    levelSeconds = Seconds(Clock::now() - start).count();
    afterLevelSeconds = Seconds(Clock::now() - afterLevel).count();
    Stored reported = FollowLines(Stored{}, game.LevelLines());
    ASSERT_EQ(game.LevelLines().size(), 1u) << game.out();
    ExpectReported(ReadStore(), reported);
  }

  Stored stored = ReadStore();
  for (int trial = 0; trial < kTrials; ++trial) {
    // Two kills in three land in the after-level pop-ups, where the commits are; the others
    // anywhere in a level, start-up included.
    const bool inAfterLevel = trial % 3 != 2;
    // Squared, so that more kills land early in the range, where the commits follow each other.
    const double u = std::uniform_real_distribution<double>(0.0, 1.0)(random);
    const double delay = u * u * 1.2 * (inAfterLevel ? afterLevelSeconds : levelSeconds);
    const unsigned gameSeed = seed + static_cast<unsigned>(trial) + 1;
    SCOPED_TRACE(::testing::Message() << "HS_KILL_SEED=" << seed << ", trial " << trial << ", game seed "
                                      << gameSeed << ", killed " << delay << " s after "
                                      << (inAfterLevel ? "the after-level pop-ups began" : "the start"));
    GameProcess game(AutoplayArgs(3, gameSeed));
    ASSERT_TRUE(game.started());
    auto from = Clock::now();
    if (inAfterLevel)
      game.ReadUntil(from + limit, [&] { return game.err().find(kAfterLevelStarts) != std::string::npos; });
    from = Clock::now();
    game.ReadUntil(from + std::chrono::duration_cast<Clock::duration>(Seconds(delay)), [] { return false; });
    game.Kill();
    ASSERT_EQ(game.err().find("[error]"), std::string::npos) << game.err().substr(0, 4000);

    const Stored reported = FollowLines(stored, game.LevelLines());
    const Stored now = ReadStore();
    const std::string why = WhyNotReachable(reported, now, slots);
    EXPECT_EQ(why, "") << "stored " << now << ", last reported " << reported;
    EXPECT_TRUE(NothingMovedAside());
    // Where the kill landed, for whoever reads the test's output.
    std::cout << "trial " << trial << ": killed " << delay << " s after "
              << (inAfterLevel ? "the after-level pop-ups began" : "the start") << ", "
              << game.LevelLines().size() << " level lines; stored " << now << ", last reported " << reported
              << "\n";
    stored = now;
    if (::testing::Test::HasFailure()) return;
  }

  // The restarted game plays a whole level from where the kills left it, and stores its line.
  GameProcess game(AutoplayArgs(1, seed));
  ASSERT_TRUE(game.started());
  ASSERT_EQ(game.Wait(), 0) << game.out() << game.err().substr(0, 4000);
  ASSERT_EQ(game.LevelLines().size(), 1u) << game.out();
  const Stored reported = FollowLines(stored, game.LevelLines());
  ExpectReported(ReadStore(), reported);
}

// A second game on a save another game is playing is refused, the file left where it is, and the
// first plays on unharmed.
TEST_F(KilledRunTest, ASecondGameOnTheSameSaveIsRefused) {
  GameProcess first(AutoplayArgs(1, 1));
  ASSERT_TRUE(first.started());
  // The first game claims the save before it logs anything.
  ASSERT_TRUE(first.ReadUntil(Clock::now() + std::chrono::minutes(2), [&] { return !first.err().empty(); }));
  testing::CommandRun second = Hearthsmith(AutoplayArgs(1, 2));
  EXPECT_EQ(second.exitCode, 1) << second.output.substr(0, 4000);
  EXPECT_NE(second.output.find("in use by another Hearthsmith game"), std::string::npos)
      << second.output.substr(0, 4000);
  EXPECT_EQ(first.Wait(), 0) << first.out();
  EXPECT_TRUE(NothingMovedAside());
  ExpectReported(ReadStore(), FollowLines(Stored{}, first.LevelLines()));
}

}  // namespace
}  // namespace hs
