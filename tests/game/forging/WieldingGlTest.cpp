// The wielding and piñata steps drawn for real through SDL's offscreen driver (software GL),
// played by the bot through its swipes: a dummy just cut with its pieces flying, the piñata mid-hit
// with coins bursting out, and the piñata breaking apart. With HS_SCREENSHOT_DIR set, the frames
// are written there as wielding_cut.png, pinata_hit.png and pinata_break.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/bot/Autoplay.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/Pinata.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"
#include "game/items/DataController.h"
#include "tests/support/TestGameScene.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kDt = 1.f / 60.f;
constexpr int kBonusSlot = 7;  // the level cycle's bonus slot

class WieldingGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = kWidth, .height = kHeight, .msaaSamples = 0}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); screenshots skipped";
    Random::Seed(3);
    SaveStore::UseInMemory();
    backend = std::make_unique<GlBackend>();
    scene = std::make_unique<Scene>();
    scene->input().SetSource(&script);
    testing::BuildTestGameScene(*scene);
    scene->System<RenderSystem>().SetBackend(backend.get());
    bot = std::make_unique<bot::Autoplay>(script, bot::DefaultStrategies(), bot::Autoplay::Limits{});
  }
  void TearDown() override {
    bot.reset();
    scene.reset();
    backend.reset();
    window.reset();
  }

  bool PlayUntil(const std::function<bool()>& done, int limit = 6000) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      bot->Think(*scene);
      scene->Step(dt);
    }
    return done();
  }
  void Play(int frames) {
    PlayUntil([] { return false; }, frames);
  }
  bool InStep(StepName step) const {
    const StageManager* stage = StageManager::Instance();
    return GameManager::Instance()->SceneEquals(SceneName::InGame) && stage->nowStepPlan &&
           stage->NowStepName() == step;
  }
  void Capture(const char* name) {
    int w = 0, h = 0;
    pixels = backend->ReadPixels(nullptr, w, h);
    ASSERT_EQ(w, kWidth);
    if (const char* dir = std::getenv("HS_SCREENSHOT_DIR")) {
      EXPECT_TRUE(SavePng(std::string(dir) + "/" + name + ".png", w, h, pixels));
    }
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  ScriptedInput script;
  std::unique_ptr<Scene> scene;
  std::unique_ptr<bot::Autoplay> bot;
  std::vector<uint8_t> pixels;
  float dt = kDt;
};

TEST_F(WieldingGlTest, ADummyJustCutWithItsPiecesFlying) {
  ASSERT_TRUE(PlayUntil([&] { return InStep(StepName::Wielding); }));
  const Ref<WieldingZone> zone = StageManager::Instance()->WieldingZone();
  ASSERT_TRUE(PlayUntil([&] { return zone && !zone->nowCreatedObjs.empty(); }));
  Play(3);
  Capture("wielding_cut");
  ASSERT_EQ(zone->nowCreatedObjs.size(), 2u);
  for (const Ref<GameObject>& piece : zone->nowCreatedObjs) {
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->activeInHierarchy());
    EXPECT_GT(glm::length(piece->GetComponent<Rigidbody>()->velocity()), 0.5f) << "the pieces fly apart";
  }
}

TEST_F(WieldingGlTest, ThePinataMidHitAndBreaking) {
  dt = 0.02f;  // the bot's blind swings reach this long blade's piñata at 50 frames a second
  DataController::Instance()->SetLevelProgressIndex_LOCAL(kBonusSlot);
  ASSERT_TRUE(PlayUntil([&] { return InStep(StepName::PinataWielding); }, 12000));
  const Ref<PinataWieldingZone> zone = StageManager::Instance()->PinataWieldingZone();
  ASSERT_TRUE(PlayUntil([&] { return zone && zone->nowWieldingCount >= 1; }));
  Play(3);
  Capture("pinata_hit");
  const Pinata* pinata = zone->nowPinata.Get();
  ASSERT_NE(pinata, nullptr);
  ASSERT_TRUE(
      PlayUntil([&] { return pinata->pinataBodyParts.front()->gameObject()->GetComponent<Rigidbody>(); }));
  Play(6);
  Capture("pinata_break");
}

}  // namespace
}  // namespace hs
