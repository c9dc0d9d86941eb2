/*
 * Pins the order of component hooks, the moment of destruction, component lookup and the choice of
 * the active scene. Probes write their hooks into the fixture's event list, which tests clear when
 * the waking hooks do not matter. Destroy takes effect at the end of a frame and DestroyImmediate
 * at once, so tests of the former run a frame before looking. The later parts use scenes of their
 * own where object counts or the order of scenes matter.
 */
#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"

namespace hs {
namespace {

using SceneTest = testing::SceneFixture;

class Probe : public ComponentT<Probe> {
 public:
  std::vector<std::string>* log = nullptr;
  std::string tag = "p";
  void Say(const char* hook) {
    // Without a list the probe stays silent, which lets the lookup tests use it as a plain
    // component.
    if (log) log->push_back(tag + "." + hook);
  }
  void Awake() override { Say("Awake"); }
  void OnEnable() override { Say("OnEnable"); }
  void Start() override { Say("Start"); }
  void FixedUpdate() override { Say("FixedUpdate"); }
  void Update() override { Say("Update"); }
  void LateUpdate() override { Say("LateUpdate"); }
  void OnDisable() override { Say("OnDisable"); }
  void OnDestroy() override { Say("OnDestroy"); }
};

// Awake runs inside AddComponent, so a probe that must log Awake is built already wired.
class WiredProbe : public Probe {
 public:
  explicit WiredProbe(std::vector<std::string>* l) { log = l; }
  // The ComponentT base is built for Probe, so this class supplies a clone of its own type, wiring
  // included.
  std::unique_ptr<Component> Clone() const override { return std::make_unique<WiredProbe>(*this); }
};

TEST_F(SceneTest, FrameOrderOfHooks) {
  GameObject* o = scene.CreateGameObject("o");
  o->AddComponent<WiredProbe>(&events);
  Frames(1);
  // The first two come from AddComponent itself; the frame adds Start ahead of its first physics
  // step, then the updates.
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update",
                                              "p.LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsWaitForAwake) {
  GameObject* o = scene.CreateGameObject("o");
  o->SetActive(false);
  o->AddComponent<WiredProbe>(&events);
  Frames(2);
  EXPECT_TRUE(events.empty());
  o->SetActive(true);
  // Switching the object on wakes it within the call, while Start still waits for a frame.
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = scene.CreateGameObject("parent");
  GameObject* child = scene.CreateGameObject("child", parent->transform());
  child->AddComponent<WiredProbe>(&events);
  events.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  child->SetActive(false);
  // The child was switched off by itself in the meantime, so the parent's return does not wake it.
  // The single OnDisable comes from the parent going off; the child's own switch adds no second
  // one.
  parent->SetActive(true);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable"}));
  // Moving under an inactive parent deactivates.
  child->SetActive(true);
  GameObject* hidden = scene.CreateGameObject("hidden");
  hidden->SetActive(false);
  child->transform()->SetParent(hidden->transform());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrame) {
  GameObject* o = scene.CreateGameObject("o");
  GameObject* child = scene.CreateGameObject("child", o->transform());
  Ref<GameObject> ref = o;
  Ref<GameObject> childRef = child;
  Ref<Transform> trRef = child->transform();
  Destroy(o);
  EXPECT_TRUE(ref);  // still there until the frame ends
  // The frame's end takes the child and its transform too, and every Ref to them turns empty.
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(trRef);
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, DestroyImmediateCallsDisableThenDestroy) {
  GameObject* o = scene.CreateGameObject("o");
  auto* p = o->AddComponent<WiredProbe>(&events);
  Ref<Probe> ref = p;
  // Drops the Awake and OnEnable written while adding, leaving just the hooks of destruction.
  events.clear();
  DestroyImmediate(o);
  EXPECT_FALSE(ref);
  EXPECT_EQ(events, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAComponentLeavesTheObject) {
  GameObject* o = scene.CreateGameObject("o");
  auto* p = o->AddComponent<Probe>();
  Ref<Probe> ref = p;
  Destroy(p);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_NE(o->transform(), nullptr);
}

TEST_F(SceneTest, ATransformCannotBeDestroyedAlone) {
  // Must exist before the call below, whose error it is to catch.
  LogCapture capture;
  GameObject* o = scene.CreateGameObject("o");
  DestroyImmediate(o->transform());
  EXPECT_NE(o->transform(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Transform"));
}

TEST_F(SceneTest, RefSlotReuseDoesNotResurrect) {
  GameObject* a = scene.CreateGameObject("a");
  Ref<GameObject> old = a;
  DestroyImmediate(a);
  GameObject* b = scene.CreateGameObject("b");  // likely reuses the slot
  EXPECT_FALSE(old);
  // Even when b takes over the slot, the old Ref has to tell the new occupant from the one it was
  // made for.
  EXPECT_NE(old.Get(), b);
}

TEST_F(SceneTest, ComponentLookup) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* mid = scene.CreateGameObject("mid", root->transform());
  GameObject* leaf = scene.CreateGameObject("leaf", mid->transform());
  auto* onLeaf = leaf->AddComponent<Probe>();
  auto* onRoot = root->AddComponent<Probe>();
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), onRoot);
  // The search starts at the object itself and goes down; mid has no probe, so the leaf's is
  // found. The parent search likewise starts at the object and goes up.
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), onLeaf);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onLeaf);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), onRoot);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), onRoot);  // the leaf's is inactive
  // With inactive ones included the leaf's probe wins, since it was added before the root's.
  EXPECT_EQ(scene.FindObjectOfType<Probe>(true), onLeaf);
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// Makes a child under `under` (its own object when empty) from OnDestroy.
class Spawner : public ComponentT<Spawner> {
 public:
  Ref<Transform> under;
  // Adds a child while its own tree is being torn down; the new object must not outlive that tree.
  void OnDestroy() override { NewGameObject("spawned", under ? under.Get() : transform()); }
  void VisitRefs(RefVisitor& v) override { v(under); }
};

TEST_F(SceneTest, ChildrenMadeInOnDestroyGoWithTheDyingObject) {
  enum class Under { ItsOwnObject, TheDyingRoot };
  for (const bool immediate : {true, false}) {
    for (const Under under : {Under::ItsOwnObject, Under::TheDyingRoot}) {
      SCOPED_TRACE(::testing::Message()
                   << "immediate " << immediate << ", under " << static_cast<int>(under));
      // A scene of its own, so the counts below cover just this round's objects.
      Scene local;
      GameObject* root = local.CreateGameObject("root");
      GameObject* child = local.CreateGameObject("child", root->transform());
      auto* spawner = child->AddComponent<Spawner>();
      if (under == Under::TheDyingRoot) spawner->under = root->transform();
      if (immediate) {
        DestroyImmediate(root);
      } else {
        Destroy(root);
        // One frame, at whose end the delayed destruction happens.
        local.Step(0.02f);
      }
      EXPECT_EQ(local.objectCount(), 0u);
      // A spawned child that escaped could be left counted in the scene or hanging at its top
      // level, so both are checked.
      EXPECT_TRUE(local.roots().empty());
    }
  }
}

TEST(SceneActive, StaysALiveSceneWhateverTheOrderOfDestruction) {
  // Scenes made a, b, c; each row destroys some in the given order and names the one that is then
  // active (or none).
  struct Case {
    std::vector<int> destroyed;
    int active;  // -1: none
  };
  const Case cases[] = {
      {{1, 2}, 0},  // the preview, then the test scene made after it
      {{0, 2}, 1}, {{0, 1}, 2}, {{2, 1}, 0}, {{0, 1, 2}, -1}, {{2, 0, 1}, -1},
  };
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<Scene>> scenes;
    for (int i = 0; i < 3; ++i) scenes.push_back(std::make_unique<Scene>());
    std::vector<Scene*> raw;
    // Addresses are noted before any scene goes, since the owning pointers are emptied below; the
    // one used afterwards belongs to a surviving scene.
    for (auto& s : scenes) raw.push_back(s.get());
    for (int index : c.destroyed) scenes[static_cast<size_t>(index)].reset();
    Scene* expected = c.active < 0 ? nullptr : raw[static_cast<size_t>(c.active)];
    EXPECT_EQ(Scene::Active(), expected) << c.destroyed[0] << c.destroyed[1];
    if (expected) {
      // An object made without naming a scene must land in the survivor.
      GameObject* made = NewGameObject("made");
      EXPECT_EQ(made->scene(), expected);
    }
  }
}

TEST(SceneActive, MakeActiveChoosesAndStepLendsItForTheFrame) {
  Scene a;
  Scene b;
  // A newly made scene becomes the active one.
  EXPECT_EQ(Scene::Active(), &b);
  a.MakeActive();
  EXPECT_EQ(Scene::Active(), &a);
  // Stepping b must not leave it active afterwards: the earlier choice returns.
  b.Step(0.02f);
  EXPECT_EQ(Scene::Active(), &a);
  {
    Scene preview;
    EXPECT_EQ(Scene::Active(), &preview);
  }
  // Falls back to a, the one active before the preview, although b was made later.
  EXPECT_EQ(Scene::Active(), &a);
}

}  // namespace
}  // namespace hs

namespace hs {
namespace {

// A second type on the same objects, so two lists are followed through the same changes.
class Marker : public ComponentT<Marker> {};

// The per-type lists look only at new components while components are just added; a removal, or
// the frame's compaction after it, must make them look again.
TEST_F(SceneTest, FindObjectsOfTypeFollowsComponentsComingAndGoing) {
  std::vector<Probe*> expected;
  auto add = [&](int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* o = scene.CreateGameObject("o");
      o->AddComponent<Marker>();
      expected.push_back(o->AddComponent<Probe>());
    }
  };
  auto check = [&](const char* when) {
    // Compares pointers in order, so a stale, missing or misplaced entry fails, not just a wrong
    // count.
    EXPECT_EQ(scene.FindObjectsOfType<Probe>(), expected) << when;
    EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), expected.size()) << when;
  };
  add(3);
  check("first look");
  add(2);
  check("after additions");
  DestroyImmediate(expected[1]->gameObject());
  // The pointer is dead by now, so it must leave the expected list before the next check.
  expected.erase(expected.begin() + 1);
  check("after a removal");
  Frames(1);  // compacts the components' list
  check("after compaction");
  add(2);
  check("added after compaction");
  Destroy(expected.front()->gameObject());
  Frames(1);
  expected.erase(expected.begin());
  // Added before looking again: one gone and one new leave the count at 6, as at the previous
  // check, so only the comparison of pointers can reveal a stale list.
  add(1);
  check("destroyed at the frame's end, then added");
}

}  // namespace
}  // namespace hs
