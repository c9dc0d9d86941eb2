// The wielding and piñata steps drawn for real through SDL's offscreen driver (software GL): each
// step's routine is started from the stage select with the main camera on the step's pose, and the
// bot's wielding strategy swipes. Pictures: a dummy just cut with its pieces flying, the piñata
// mid-hit with coins bursting out, and the piñata breaking apart. With HS_SCREENSHOT_DIR set, the
// frames are written there as wielding_cut.png, pinata_hit.png and pinata_break.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/bot/Finger.h"
#include "app/bot/WieldingStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/Pinata.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"
#include "game/items/MissionManager.h"
#include "game/model/Blade.h"
#include "game/model/SwordSet.h"
#include "tests/game/forging/OffscreenGameTest.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

class WieldingGlTest : public testing::OffscreenGameTest {
 protected:
  WieldingGlTest() : OffscreenGameTest(3, true) {}
  void SetUp() override {
    OffscreenGameTest::SetUp();
    if (IsSkipped()) return;
    for (int i = 0; i < 600 && !GameManager::Instance()->SceneEquals(SceneName::StageSelect); ++i)
      scene->Step(kDt);
    ASSERT_TRUE(GameManager::Instance()->SceneEquals(SceneName::StageSelect));
    stage = StageManager::Instance();
  }

  // The step's own picture: its camera pose held, its panel and the blade shown, the mission pop-up
  // put away.
  void LookAtStep(StepName step) {
    for (LevelType type : {LevelType::StandardStage, LevelType::SpecialStage, LevelType::BonusStage})
      if (const MissionPopUpData* popUp = MissionManager::Instance()->GetMissionPopUpData(type))
        if (GameObject* window = popUp->missionPopUp.Get()) window->SetActive(false);
    stage->MakeStepPlan(step);
    // The blade shows once it is forged; from the stage select it is still hidden.
    if (MeshRenderer* look = stage->nowSwordSet->blade->meshRend.Get()) look->SetEnabled(true);
    GameManager* game = GameManager::Instance();
    game->isCameraManualControl = true;
    const Transform* pose = stage->GetStepPlan(step)->NowCameraPlan()->transform();
    Transform* camera = game->mainCamera->transform();
    camera->SetPosition(pose->position());
    camera->SetRotation(pose->localRotation());  // plans hold their pose as world
  }
  bool PlayUntil(const std::function<bool()>& done, int limit = 1500) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      finger.SetFrame(scene->time().frameCount + 1);
      bot::BotContext context{*scene, finger};
      strategy.Play(context);
      scene->Step(kDt);
    }
    return done();
  }
  void Play(int frames) {
    PlayUntil([] { return false; }, frames);
  }

  StageManager* stage = nullptr;
  bot::Finger finger{script};
  bot::WieldingStrategy strategy;
};

TEST_F(WieldingGlTest, ADummyJustCutWithItsPiecesFlying) {
  LookAtStep(StepName::Wielding);
  const Ref<WieldingZone> zone = stage->WieldingZone();
  stage->StartRoutine(zone->StepRoutine({}));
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
  LookAtStep(StepName::PinataWielding);
  stage->nowSwordSet->nationName = NationName::France;
  const Ref<PinataWieldingZone> zone = stage->PinataWieldingZone();
  stage->StartRoutine(zone->StepRoutine({}));
  ASSERT_TRUE(PlayUntil([&] { return zone && zone->nowWieldingCount >= 3; }));
  Play(2);
  Capture("pinata_hit");
  const Pinata* pinata = zone->nowPinata.Get();
  ASSERT_NE(pinata, nullptr);
  zone->nowWieldingCount = PinataWieldingZone::kHitLimit;  // the last hit: on to the break at once
  ASSERT_TRUE(
      PlayUntil([&] { return pinata->pinataBodyParts.front()->gameObject()->GetComponent<Rigidbody>(); }));
  Play(6);
  Capture("pinata_break");
}

}  // namespace
}  // namespace hs
