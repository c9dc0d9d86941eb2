#pragma once
// A scene stepped at the fixed 0.02 s with helpers that place colliders, and a recorder
// component that logs the contact callbacks it receives.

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

class PhysicsTestContext {
 public:
  Scene scene;
  PhysicsWorld& world = scene.System<PhysicsWorld>();

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) scene.Step(0.02f);
  }
  GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.f));
  GameObject* Sphere(const std::string& name, const Vector3& position, float radius = 0.5f);
  GameObject* Mesh(const std::string& name, const Vector3& position, std::shared_ptr<TriangleMesh> mesh);
  GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.25f);  // dynamic
};

}  // namespace hs::test
