#pragma once
// A scene with its physics world and helpers that place colliders, and a recorder component that
// logs the contact callbacks it receives.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace hs::test {

class ContactRecorder final : public ComponentT<ContactRecorder> {
 public:
  struct Entry {
    std::string kind;   // "collision", "enter", "exit"
    std::string other;  // the other object's name
    Vector3 normal{0.f};
  };
  std::vector<Entry> entries;

  int Count(const std::string& kind) const;
  void OnCollisionEnter(const Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

// An axis-aligned closed cube of triangles with outward fronts, side `size`, centred on 0.
std::shared_ptr<TriangleMesh> CubeMesh(float size = 1.f);
// One square in the z = 0 plane, side 1, whose front faces -z.
std::shared_ptr<TriangleMesh> QuadFacingMinusZ();

// The base harness's scene (stepped at the fixed 0.02 s) with its physics world.
class PhysicsTestContext : public testing::SceneHarness {
 public:
  PhysicsWorld& world = scene.System<PhysicsWorld>();

  GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.f));
  GameObject* Sphere(const std::string& name, const Vector3& position, float radius = 0.5f);
  GameObject* Mesh(const std::string& name, const Vector3& position, std::shared_ptr<TriangleMesh> mesh);
  GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.25f);  // dynamic
};

}  // namespace hs::test
