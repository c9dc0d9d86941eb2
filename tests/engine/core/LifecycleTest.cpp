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
  std::unique_ptr<Component> Clone() const override { return std::make_unique<WiredProbe>(*this); }
};

TEST_F(SceneTest, FrameOrderOfHooks) {
  GameObject* o = scene.CreateGameObject("o");
  o->AddComponent<WiredProbe>(&events);
  Frames(1);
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
  EXPECT_NE(old.Get(), b);
}

TEST_F(SceneTest, ComponentLookup) {
  GameObject* root = scene.CreateGameObject("root");
  GameObject* mid = scene.CreateGameObject("mid", root->transform());
  GameObject* leaf = scene.CreateGameObject("leaf", mid->transform());
  auto* onLeaf = leaf->AddComponent<Probe>();
  auto* onRoot = root->AddComponent<Probe>();
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), onRoot);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), onLeaf);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), onLeaf);
  EXPECT_EQ(mid->GetComponentInParent<Probe>(), onRoot);
  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Probe>(true), onLeaf);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), onRoot);  // the leaf's is inactive
  EXPECT_EQ(scene.FindObjectOfType<Probe>(true), onLeaf);
}

}  // namespace
}  // namespace hs
