// The frame calls FixedUpdate, Update and LateUpdate only on components whose class overrides
// them; these tests pin which hooks a class reports and that the calls still come as before when
// components come and go mid-frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using FrameHooksTest = testing::SceneFixture;

struct Counts {
  int fixed = 0, update = 0, late = 0;
};

class UpdateOnly : public ComponentT<UpdateOnly> {
 public:
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
};

class LateOnly : public ComponentT<LateOnly> {
 public:
  Counts* counts = nullptr;
  void LateUpdate() override { ++counts->late; }
};

class FixedOnly : public ComponentT<FixedOnly> {
 public:
  Counts* counts = nullptr;
  void FixedUpdate() override { ++counts->fixed; }
};

class NoHooks : public ComponentT<NoHooks> {};

// The override sits in a base between Component and the class.
class UpdatingBase : public Component {
 public:
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
};
class InheritsUpdate : public ComponentT<InheritsUpdate, UpdatingBase> {};

// Derived without a ComponentT of its own: its hooks cannot be read from its type.
class Sneaky : public NoHooks {
 public:
  Counts* counts = nullptr;
  void Update() override { ++counts->update; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Sneaky>(*this); }
};

TEST_F(FrameHooksTest, ClassesReportTheHooksTheyOverride) {
  GameObject* o = scene.CreateGameObject("o");
  using C = Component;
  const struct {
    const char* what;
    const Component* component;
    uint8_t hooks;
  } cases[] = {
      {"update only", o->AddComponent<UpdateOnly>(), C::kUpdateHook},
      {"late only", o->AddComponent<LateOnly>(), C::kLateUpdateHook},
      {"fixed only", o->AddComponent<FixedOnly>(), C::kFixedUpdateHook},
      {"none", o->AddComponent<NoHooks>(), 0},
      {"inherited override", o->AddComponent<InheritsUpdate>(), C::kUpdateHook},
      {"derived past its ComponentT", o->AddComponent<Sneaky>(),
       C::kFixedUpdateHook | C::kUpdateHook | C::kLateUpdateHook},
  };
  for (const auto& c : cases) EXPECT_EQ(c.component->frameHooks(), c.hooks) << c.what;
}

TEST_F(FrameHooksTest, EachHookRunsOncePerFrameOrStep) {
  Counts counts;
  GameObject* o = scene.CreateGameObject("o");
  o->AddComponent<UpdateOnly>()->counts = &counts;
  o->AddComponent<LateOnly>()->counts = &counts;
  o->AddComponent<FixedOnly>()->counts = &counts;
  o->AddComponent<InheritsUpdate>()->counts = &counts;
  o->AddComponent<Sneaky>()->counts = &counts;
  Frames(3);
  EXPECT_EQ(counts.update, 3 * 3);
  EXPECT_EQ(counts.late, 3);
  EXPECT_EQ(counts.fixed, 3) << "one physics step per 0.02 s frame";
}

// Adds a counter in its first Update and destroys its victim there, before the victim's turn.
class Meddler : public ComponentT<Meddler> {
 public:
  Counts* counts = nullptr;
  Ref<Component> victim;
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    gameObject()->AddComponent<UpdateOnly>()->counts = counts;
    if (Component* v = victim.Get()) DestroyImmediate(v);
  }
};

TEST_F(FrameHooksTest, ComponentsAddedOrRemovedMidFrameKeepTheirTurns) {
  Counts added, victim, kept;
  GameObject* o = scene.CreateGameObject("o");
  auto* meddler = o->AddComponent<Meddler>();
  meddler->counts = &added;
  auto* doomed = o->AddComponent<UpdateOnly>();
  doomed->counts = &victim;
  meddler->victim = doomed;
  o->AddComponent<UpdateOnly>()->counts = &kept;
  Frames(1);
  EXPECT_EQ(victim.update, 0) << "destroyed before its turn";
  EXPECT_EQ(added.update, 0) << "starts next frame";
  EXPECT_EQ(kept.update, 1);
  Frames(2);
  EXPECT_EQ(added.update, 2);
  EXPECT_EQ(kept.update, 3) << "still once a frame after the slots were packed";
}

TEST_F(FrameHooksTest, PackedSlotsKeepEachComponentsOwnHooks) {
  // The first goes, so the scene's slots move down one: the hooks must follow their components.
  Counts first, later;
  GameObject* o = scene.CreateGameObject("o");
  o->AddComponent<UpdateOnly>()->counts = &first;
  o->AddComponent<NoHooks>();
  o->AddComponent<LateOnly>()->counts = &later;
  o->AddComponent<UpdateOnly>()->counts = &later;
  Frames(1);
  Destroy(o->GetComponent<UpdateOnly>());
  Frames(3);
  EXPECT_EQ(first.update, 2);
  EXPECT_EQ(later.update, 4);
  EXPECT_EQ(later.late, 4);
}

TEST_F(FrameHooksTest, DisabledAndDestroyedComponentsStopAtTheirNextTurn) {
  Counts a, b;
  GameObject* o = scene.CreateGameObject("o");
  auto* first = o->AddComponent<UpdateOnly>();
  first->counts = &a;
  GameObject* other = scene.CreateGameObject("other");
  other->AddComponent<UpdateOnly>()->counts = &b;
  Frames(1);
  first->SetEnabled(false);
  Destroy(other);
  Frames(2);
  EXPECT_EQ(a.update, 1);
  EXPECT_EQ(b.update, 2) << "Destroy waits for the end of the frame";
  first->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(a.update, 2);
}

}  // namespace
}  // namespace hs
