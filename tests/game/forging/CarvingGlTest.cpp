// The carving step drawn for real through SDL's offscreen driver (software GL), played by the bot:
// half way (the glowing cut line behind the laser, the gauge half full) and done (the cut-out part
// flung out of the mold, the laser gone), after the blade list it chose from. With HS_SCREENSHOT_DIR
// set, the frames are written there as sword_select.png, carving_half.png and carving_done.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Random.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/CarvingZone.h"
#include "game/model/SwordSet.h"
#include "game/ui/ItemScrollView.h"
#include "game/ui/SimpleGaugeBar.h"
#include "game/ui/UIManager.h"
#include "tests/game/forging/AutoplayedGlTest.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

constexpr Color kCutLine = Color::Hex(0xff7a2a);

class CarvingGlTest : public testing::AutoplayedGlTest {
 protected:
  CarvingGlTest() : AutoplayedGlTest(1, false) {}
  // Pixels near `colour` over the mold (the middle of the screen, below the gauge and above the
  // hint), where nothing else on the table is that colour.
  int CountOverTheMold(Color colour) const {
    int near = 0;
    for (int y = 200; y < 640; ++y)
      for (int x = 180; x < 380; ++x) {
        const size_t i = (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)) * 4;
        const float dr = pixels[i] / 255.f - colour.r, dg = pixels[i + 1] / 255.f - colour.g,
                    db = pixels[i + 2] / 255.f - colour.b;
        near += dr * dr + dg * dg + db * db < 0.01f;
      }
    return near;
  }
};

TEST_F(CarvingGlTest, HalfWayAndDone) {
  StageManager* stage = StageManager::Instance();
  // The blade list up over the table, before the bot picks.
  const ItemScrollView* blades =
      UIManager::Instance()->GetItemScrollViewPlan(ItemType::SwordSet)->itemScrollView.Get();
  ASSERT_TRUE(PlayUntil([&] { return blades->blackPanel->isOn && !blades->blackPanel->isAnimChanging; }));
  DrawnCapture("sword_select");

  auto carving = [&] {
    return GameManager::Instance()->SceneEquals(SceneName::InGame) &&
           stage->NowStepName() == StepName::Carving;
  };
  ASSERT_TRUE(PlayUntil(carving));
  const SimpleGaugeBar* gauge = UIManager::Instance()->drawingGaugeBar.Get();
  ASSERT_TRUE(PlayUntil([&] { return gauge->targetPerone >= 0.5f; }));
  PlayUntil([] { return false; }, 17);  // the fill eases after the value (and 3 drawn frames)
  DrawnCapture("carving_half");
  EXPECT_GT(CountOverTheMold(kCutLine), 150) << "the cut line";

  const BladeCuttingPart* part = stage->nowSwordSet->bladeCuttingPart.Get();
  ASSERT_TRUE(PlayUntil([&] { return part->isCastAwayed; }));
  PlayUntil([] { return false; }, 37);  // the part flung past the camera, the laser gone
  DrawnCapture("carving_done");
  EXPECT_LT(CountOverTheMold(kCutLine), 20) << "the cut line is hidden once the cut is done";
}

}  // namespace
}  // namespace hs
