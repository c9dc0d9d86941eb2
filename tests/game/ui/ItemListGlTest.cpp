// The blade and handle lists open over the forge room, drawn for real through SDL's offscreen driver
// (software GL): the item pictures on their frames, locks, the video badge, prices and the Next
// button. With HS_SCREENSHOT_DIR set, the frames are written there as item_list_<type>.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Window.h"
#include "tests/game/ui/ItemListFixture.h"

// Mesa keeps a few allocations until its driver unloads, after the leak check has run.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace hs {
namespace {

constexpr int kWidth = 540, kHeight = 960;

class ItemListGlTest : public testing::ItemListTest {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    window = Window::Open({.width = kWidth, .height = kHeight}, error);
    if (!window) GTEST_SKIP() << "no offscreen GL context here (" << error << "); pixel checks skipped";
    backend = std::make_unique<GlBackend>();
    ItemListTest::SetUp();
    scene.System<RenderSystem>().SetBackend(backend.get());
    missions->SetOnWithInitializePopUp(false);
    Frames(60);  // the fade-in
  }
  void TearDown() override { scene.System<RenderSystem>().SetBackend(nullptr); }

  std::array<int, 4> At(Vector2 pixel) const {
    const size_t i = (static_cast<size_t>(pixel.y) * kWidth + static_cast<size_t>(pixel.x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
  }
  void Capture(const char* name) {
    int w = 0, h = 0;
    pixels = backend->ReadPixels(nullptr, w, h);
    ASSERT_EQ(w, kWidth);
    if (const char* dir = std::getenv("HS_SCREENSHOT_DIR")) {
      EXPECT_TRUE(SavePng(std::string(dir) + "/item_list_" + name + ".png", w, h, pixels));
    }
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<GlBackend> backend;
  std::vector<uint8_t> pixels;
};

TEST_F(ItemListGlTest, BladeListShowsPicturesLocksTheVideoOfferAndNext) {
  for (int index : {0, 1, 5}) Item(ItemType::SwordSet, index)->SetIsOwned(true);
  Offer(ItemType::SwordSet, 6);
  stage->ConsistMap();
  ItemScrollView* list = List(ItemType::SwordSet);
  list->SetOn(true, false, true);
  Frames(30);
  Btn(ItemType::SwordSet, 1)->OnClickedBtn();
  Frames(40);
  Capture("blade");
  const Rect next = list->nextBtn->GetComponent<RectTransform>()->screenRect();
  const auto green = At(next.center() + Vector2(-next.width() * 0.4f, 0.f));
  EXPECT_GT(green[1], green[0]) << "the Next button shows";
  // The video offer (the fourth button, in view): locked, with its badge.
  ASSERT_EQ(Btn(ItemType::SwordSet, 3)->nowBtnStatus, BtnStatus::RVUnlockable);
  const Rect locked = Btn(ItemType::SwordSet, 3)->lockImg->GetComponent<RectTransform>()->screenRect();
  const auto lock = At(locked.center() + Vector2(locked.width() * 0.38f, 0.f));
  EXPECT_LT(lock[0], 120) << "a dark disc behind the lock";
}

TEST_F(ItemListGlTest, HandleListShowsPricesGreyWhereCoinsFallShort) {
  data->SetCoin_LOCAL(180);
  stage->ConsistMap();
  ItemScrollView* list = List(ItemType::BladeHandle);
  list->SetOn(true, false, true);
  Frames(40);
  Capture("handle");
  EXPECT_EQ(Btn(ItemType::BladeHandle, 1)->buttonBackground->color, Color::White());
  EXPECT_EQ(Btn(ItemType::BladeHandle, 3)->buttonBackground->color, ItemBtn::kGray);
}

}  // namespace
}  // namespace hs
