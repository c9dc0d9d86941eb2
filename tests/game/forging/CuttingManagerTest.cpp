// CuttingManager: its own lookup line, and cuts forwarded to the cutting behaviour it holds.

#include "game/forging/CuttingManager.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/cutting/CutPiecesReceiver.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

namespace hs {
namespace {

// Records the pieces of the latest cut: assign replaces what an earlier call left, so the count
// checked below belongs to one cut.
class Zone final : public ComponentT<Zone>, public CutPiecesReceiver {
 public:
  std::vector<Ref<GameObject>> created;
  void WhenCreatedObjs(const std::vector<GameObject*>& createdObjs) override {
    created.assign(createdObjs.begin(), createdObjs.end());
  }
};

TEST(CuttingManager, InstanceLogsItsOwnLineWhenThereIsNone) {
  Scene scene;
  // Has to exist before the lookup, since the test reads the logged lines back from it.
  LogCapture capture;
  EXPECT_EQ(CuttingManager::Instance(), nullptr);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "?????? ????????"));
  EXPECT_FALSE(capture.Contains("싱글톤 예외발생"));

  // The lookup finds the new component at once, without the scene being stepped, and the earlier
  // failed lookup does not stick.
  auto* manager = scene.CreateGameObject("CuttingManager")->AddComponent<CuttingManager>();
  EXPECT_EQ(CuttingManager::Instance(), manager);
}

TEST(CuttingManager, CutsThroughItsBehaviourAndHandsThePiecesOver) {
  Scene scene;
  scene.System<PhysicsWorld>();
  auto* manager = scene.CreateGameObject("CuttingManager")->AddComponent<CuttingManager>();
  Zone* zone = scene.CreateGameObject("WieldingZone")->AddComponent<Zone>();
  GameObject* dummy = scene.CreateGameObject("dummy");
  dummy->AddComponent<MeshFilter>()->SetSharedMesh(MeshPrimitives::Cube({1, 2, 1}));
  dummy->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create(ShaderKind::Toon));
  auto* target = dummy->AddComponent<CuttableTarget>();

  {
    // The refused cut must leave the dummy active, because the same target is cut for real below.
    LogCapture capture;  // no behaviour yet: refused, said so
    manager->Cut(target, {-2, 0.2f, 0}, {2, -0.2f, 0});
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no cutting behaviour"));
    EXPECT_TRUE(dummy->activeSelf());
  }
  manager->mouseBehaviour = manager->gameObject()->AddComponent<SwipeCutter>();
  // Set before the cut, as the pieces reach the zone through this receiver during the call.
  manager->mouseBehaviour->piecesReceiver = zone;
  // The stroke drops from y 0.2 at x -2 to y -0.2 at x 2, crossing the origin, where the dummy
  // stands, so it splits in two.
  manager->Cut(target, {-2, 0.2f, 0}, {2, -0.2f, 0});
  EXPECT_FALSE(dummy->activeSelf());
  ASSERT_EQ(zone->created.size(), 2u);
  for (const Ref<GameObject>& piece : zone->created) {
    // The refs must still point at live objects after the cut has returned.
    ASSERT_TRUE(piece);
    EXPECT_NE(piece->GetComponent<Rigidbody>(), nullptr);
  }
}

}  // namespace
}  // namespace hs
