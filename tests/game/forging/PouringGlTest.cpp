// The melting and pouring steps drawn for real through SDL's offscreen driver (software GL), played
// by the bot on the first level: the poured liquid shows in the stream and the pool, and the bowl and
// its rig in front of it hide it. With HS_SCREENSHOT_DIR set, the frames are written there as
// melting.png, pouring_stream.png, pouring_merged.png, pouring_gathering.png and pouring_hot.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBackend.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageManager.h"
#include "game/forging/PouringZone.h"
#include "game/forging/ToolsParent.h"
#include "game/forging/WaterDrop.h"
#include "game/model/OreBowlInfo.h"
#include "game/model/OreBowlLiquid.h"
#include "game/model/SwordSet.h"
#include "tests/game/forging/AutoplayedGlTest.h"

namespace hs {
namespace {

class PouringGlTest : public testing::AutoplayedGlTest {
 protected:
  PouringGlTest() : AutoplayedGlTest(1, false) {}
  bool InStep(StepName step) const {
    return GameManager::Instance()->SceneEquals(SceneName::InGame) &&
           StageManager::Instance()->NowStepName() == step;
  }
  // The frame just played drawn again, as it stands, with `hidden` switched off (and without the
  // HUD, whose lists the played frame used up).
  std::vector<uint8_t> Redraw(const std::vector<Renderer*>& hidden) {
    RenderSystem& render = scene->System<RenderSystem>();
    render.SetBackend(backend.get());
    for (Renderer* r : hidden) r->SetEnabled(false);
    render.Render();
    for (Renderer* r : hidden) r->SetEnabled(true);
    render.SetBackend(nullptr);
    int w = 0, h = 0;
    return backend->ReadPixels(nullptr, w, h);
  }
  static bool Differs(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t pixel) {
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(a[pixel * 4 + c] - b[pixel * 4 + c]) > 8) return true;
    return false;
  }
  // Where the liquid shows (the combine plane changes the picture), and how much of it lies on the
  // bowl and its rig (hiding them changes the picture there too) away from the lip, where the
  // stream leaves over the rim in front of it.
  struct LiquidLook {
    int shown = 0;
    int overTheRig = 0;
  };
  LiquidLook LookAtTheLiquid() {
    StageManager* stage = StageManager::Instance();
    Renderer* plane = stage->waterDropCombinePlaneRender.Get();
    // The rig's shadow falls on the mold beside the liquid: drawn without it, hiding the rig
    // changes only the pixels the rig itself covers.
    std::vector<Renderer*> rig;
    std::vector<MeshRenderer*> casters;
    for (MeshRenderer* r : stage->nowToolsParent->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
      if (!r->enabled()) continue;
      rig.push_back(r);
      if (r->castShadows) casters.push_back(r);
    }
    for (MeshRenderer* r : casters) r->castShadows = false;
    const std::vector<uint8_t> all = Redraw({}), dry = Redraw({plane});
    std::vector<Renderer*> bare = rig;
    bare.push_back(plane);
    const std::vector<uint8_t> noRig = Redraw(bare);
    for (MeshRenderer* r : casters) r->castShadows = true;
    // The widest spawned drop's disc across, around the lip, on the screen.
    const Camera* camera = Camera::main();
    const Vector3 lipAt = stage->nowOreBowlInfo->bowlWaterGizmo->position();
    const Vector3 lip = camera->WorldToScreenPoint(lipAt);
    const Vector3 lipEdge = camera->WorldToScreenPoint(lipAt + camera->transform()->right() * 0.22f);
    const float lipRadius2 = glm::dot(Vector2(lipEdge - lip), Vector2(lipEdge - lip));
    LiquidLook look;
    for (size_t i = 0; i < all.size() / 4; ++i) {
      if (!Differs(all, dry, i)) continue;
      ++look.shown;
      const Vector2 fromLip =
          Vector2(static_cast<float>(i % kWidth), static_cast<float>(i / kWidth)) - Vector2(lip);
      look.overTheRig += Differs(dry, noRig, i) && glm::dot(fromLip, fromLip) > lipRadius2;
    }
    return look;
  }
};

TEST_F(PouringGlTest, MeltingAndPouring) {
  StageManager* stage = StageManager::Instance();
  ASSERT_TRUE(PlayUntil([&] { return InStep(StepName::Melting); }));
  const OreBowlLiquid* melt = stage->nowOreBowlInfo->oreBowlLiquid.Get();
  ASSERT_TRUE(PlayUntil([&] { return melt->targetFillPerone >= 0.5f; }));
  DrawnCapture("melting");

  ASSERT_TRUE(PlayUntil([&] { return InStep(StepName::Pouring); }));
  const PouringZone* zone = stage->PouringZone();
  ASSERT_TRUE(zone);
  const auto drops = [&] { return zone->waterDropParent->childCount(); };
  ASSERT_TRUE(PlayUntil([&] { return drops() >= 120; }));
  DrawnCapture("pouring_stream");
  const LiquidLook stream = LookAtTheLiquid();
  EXPECT_GT(stream.shown, 300) << "the stream";
  EXPECT_LT(stream.overTheRig, 30) << "the bowl and the rig in front of the liquid hide it";

  const Blade* blade = stage->nowSwordSet->blade.Get();
  ASSERT_TRUE(PlayUntil([&] { return blade->WaterFilledPerone() >= 0.6f; }));
  DrawnCapture("pouring_merged");
  const LiquidLook merged = LookAtTheLiquid();
  EXPECT_GT(merged.shown, 8000) << "the pool in the mold";
  EXPECT_LT(merged.overTheRig, 30) << "the bowl and the rig in front of the liquid hide it";

  const auto gathering = [&] {
    const Transform* parent = zone->waterDropParent.Get();
    for (int i = 0; i < parent->childCount(); ++i)
      if (const WaterDrop* drop = parent->GetChild(i)->GetComponent<WaterDrop>())
        if (drop->nowMoveRoutine.IsRunning()) return true;
    return false;
  };
  ASSERT_TRUE(PlayUntil(gathering));
  PlayUntil([] { return false; }, 30);
  DrawnCapture("pouring_gathering");

  ASSERT_TRUE(PlayUntil([&] { return blade->MetalHeatingPerone() >= 1.f; }));
  PlayUntil([] { return false; }, 150);  // the drops shrink off the blade
  DrawnCapture("pouring_hot");
}

}  // namespace
}  // namespace hs
