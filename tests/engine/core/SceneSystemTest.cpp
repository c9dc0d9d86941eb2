/*
 * Checks that scene systems render in the order of their renderOrder, not of their creation, and
 * that fixed steps are paid out of accumulated frame time. The small systems below only record
 * their calls.
 */
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

std::vector<std::string>* renderLog = nullptr;

struct Drawer : SceneSystem {
  explicit Drawer(Scene&) {}
  void Render() override { renderLog->push_back("draw"); }
};
struct Feeder : SceneSystem {
  explicit Feeder(Scene&) {}
  void Render() override { renderLog->push_back("feed"); }
  // Lower values render first, so this comes before Drawer, which keeps the default.
  int renderOrder() const override { return -1; }
};
struct Counter : SceneSystem {
  explicit Counter(Scene&) {}
  void FixedStep(float dt) override {
    steps += 1;
    total += dt;
  }
  int steps = 0;
  float total = 0.f;
};

TEST_F(SceneTest, SystemsRenderByOrderWhateverTheirCreation) {
  renderLog = &events;
  scene.System<Drawer>();
  scene.System<Feeder>();  // made later, feeds the drawer
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"feed", "draw"}));
  EXPECT_EQ(&scene.System<Drawer>(), scene.FindSystem<Drawer>());  // one of each
  renderLog = nullptr;
}

TEST_F(SceneTest, FixedStepsFollowTheAccumulatedTime) {
  Counter& counter = scene.System<Counter>();
  for (float dt : {0.02f, 0.01f, 0.01f, 0.05f}) scene.Step(dt);
  EXPECT_EQ(counter.steps, 4);  // 1 + 0 + 1 + 2, with 0.01 s carried over
  // Four steps of 0.02 s make 0.08 s, though the frames add up to 0.09 s.
  EXPECT_NEAR(counter.total, 0.08f, 1e-6f);
}

}  // namespace
}  // namespace hs
