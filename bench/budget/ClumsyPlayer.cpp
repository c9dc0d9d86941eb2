#include "bench/budget/ClumsyPlayer.h"

#include <cmath>
#include <memory>
#include <random>

#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace hs::bench {
namespace {

constexpr float kTau = 6.2831855f;

struct ProfileName {
  Profile profile;
  const char* name;
};
constexpr ProfileName kNames[] = {
    {Profile::Bot, "bot"},
    {Profile::HoldStill, "hold-still"},
    {Profile::PourSlowly, "pour-slowly"},
    {Profile::SweepOffMold, "sweep-off"},
    {Profile::TapAtRandom, "tap-random"},
    {Profile::SwipeCircles, "circles"},
    {Profile::FingerDown, "finger-down"},
};

// The profile's gesture for kClumsySeconds from the step's start, then the bot's strategy.
class ClumsyStep final : public bot::Strategy {
 public:
  ClumsyStep(Profile profile, std::unique_ptr<bot::Strategy> inner)
      : profile_(profile), inner_(std::move(inner)) {}

  void Begin() override {
    inner_->Begin();
    started_.reset();
    done_ = false;
  }

  void Play(bot::BotContext& bot) override {
    const double now = bot.scene.time().time;
    if (!started_) started_ = now;
    if (!done_ && now - *started_ < kClumsySeconds) {
      Gesture(bot.finger, static_cast<float>(now - *started_));
      return;
    }
    if (!done_) {
      done_ = true;
      if (bot.finger.isDown()) {
        bot.finger.Release();
        return;
      }
    }
    inner_->Play(bot);
  }

 private:
  void Gesture(bot::Finger& finger, float t) {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const Vector2 centre(0.5f * w, 0.45f * h);
    switch (profile_) {
      case Profile::Bot: return;
      case Profile::HoldStill:
        if (!finger.isDown()) finger.Press(centre);
        return;
      case Profile::PourSlowly:  // a small wobble in one place, a few pixels a second
        finger.Press(centre + 0.02f * w * Vector2(std::cos(t * kTau / 8.f), std::sin(t * kTau / 8.f)));
        return;
      case Profile::SweepOffMold: {  // wide strokes from edge to edge, far past the mold
        const float s = std::sin(t * kTau / 1.6f), u = std::sin(t * kTau / 2.3f);
        finger.Press({(0.5f + 0.48f * s) * w, (0.5f + 0.4f * u) * h});
        return;
      }
      case Profile::TapAtRandom:
        if (finger.isTapping() || ++sinceTap_ < 5) return;
        sinceTap_ = 0;
        // Over the table, above the item lists: a random pick there would make another sword than
        // the mission's, and the level would be played again rather than the cycle go on.
        finger.Tap({std::uniform_real_distribution<float>(0.05f, 0.95f)(rng_) * w,
                    std::uniform_real_distribution<float>(0.4f, 0.85f)(rng_) * h});
        return;
      case Profile::SwipeCircles:
        finger.Press(centre + 0.25f * w * Vector2(std::cos(t * kTau), std::sin(t * kTau)));
        return;
      case Profile::FingerDown: {  // down from the step's first frame, drifting at random
        if (!finger.isDown()) drift_ = centre;
        std::normal_distribution<float> step(0.f, 0.004f * w);
        drift_ = glm::clamp(drift_ + Vector2(step(rng_), step(rng_)), Vector2(0.05f * w, 0.1f * h),
                            Vector2(0.95f * w, 0.9f * h));
        finger.Press(drift_);
        return;
      }
    }
  }

  Profile profile_;
  std::unique_ptr<bot::Strategy> inner_;
  std::optional<double> started_;
  bool done_ = false;
  int sinceTap_ = 0;
  Vector2 drift_{0.f};
  std::mt19937 rng_{12345};
};

}  // namespace

const std::vector<Profile>& AllProfiles() {
  static const std::vector<Profile> all = [] {
    std::vector<Profile> out;
    for (const ProfileName& n : kNames) out.push_back(n.profile);
    return out;
  }();
  return all;
}

const char* ToString(Profile profile) {
  for (const ProfileName& n : kNames)
    if (n.profile == profile) return n.name;
  return "?";
}

std::optional<Profile> ProfileNamed(const std::string& name) {
  for (const ProfileName& n : kNames)
    if (name == n.name) return n.profile;
  return std::nullopt;
}

bot::StrategyBook ClumsyStrategies(Profile profile) {
  bot::StrategyBook book = bot::DefaultStrategies();
  if (profile == Profile::Bot) return book;
  for (auto& [step, strategy] : book.steps)
    strategy = std::make_unique<ClumsyStep>(profile, std::move(strategy));
  return book;
}

}  // namespace hs::bench
