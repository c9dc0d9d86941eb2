/*
 * Builds the objects that the physics tests share and turns contact callbacks into log entries.
 * The placing helpers create an object, set its position and then add a collider; without a
 * Rigidbody it is static, and Ball adds one on top of Sphere. The recorder appends entries in the
 * order the callbacks arrive, so tests can check sequence as well as number.
 */
#include "PhysicsTestContext.h"

namespace hs::test {

// Adds each comparison as 0 or 1; a kind that was not recorded gives 0.
int ContactRecorder::Count(const std::string& kind) const {
  int n = 0;
  for (const Entry& e : entries) n += e.kind == kind;
  return n;
}

void ContactRecorder::OnCollisionEnter(const Collision& c) {
  // Stores the name instead of a pointer, so the entry stays readable after the other object is
  // destroyed.
  entries.push_back({"collision", c.gameObject ? c.gameObject->name() : "?", c.normal});
}
void ContactRecorder::OnTriggerEnter(Collider& other) { entries.push_back({"enter", other.name(), {}}); }
void ContactRecorder::OnTriggerExit(Collider& other) { entries.push_back({"exit", other.name(), {}}); }

std::shared_ptr<TriangleMesh> CubeMesh(float size) {
  auto mesh = std::make_shared<TriangleMesh>();
  const float h = size * 0.5f;
  // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 is (h, -h, h).
  for (int i = 0; i < 8; ++i) mesh->positions.push_back({i & 1 ? h : -h, i & 2 ? h : -h, i & 4 ? h : -h});
  // Each face as seen from outside, wound so that cross(b - a, c - a) points outwards.
  const uint32_t quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  // Splits a quad along its first diagonal, giving 12 triangles and 36 indices in total.
  for (const auto& q : quads) mesh->indices.insert(mesh->indices.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
  return mesh;
}

std::shared_ptr<TriangleMesh> QuadFacingMinusZ() {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->positions = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
  // For the first triangle, cross((0, 1, 0), (1, 1, 0)) is (0, 0, -1), the side the front faces.
  mesh->indices = {0, 1, 2, 0, 2, 3};
  return mesh;
}

GameObject* PhysicsTestContext::Box(const std::string& name, const Vector3& position, const Vector3& size) {
  GameObject* o = scene.CreateGameObject(name);
  o->transform()->SetPosition(position);
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

GameObject* PhysicsTestContext::Sphere(const std::string& name, const Vector3& position, float radius) {
  GameObject* o = scene.CreateGameObject(name);
  o->transform()->SetPosition(position);
  o->AddComponent<SphereCollider>()->SetRadius(radius);
  return o;
}

GameObject* PhysicsTestContext::Mesh(const std::string& name, const Vector3& position,
                                     std::shared_ptr<TriangleMesh> mesh) {
  GameObject* o = scene.CreateGameObject(name);
  o->transform()->SetPosition(position);
  o->AddComponent<MeshCollider>()->SetMesh(std::move(mesh));
  return o;
}

GameObject* PhysicsTestContext::Ball(const std::string& name, const Vector3& position, float radius) {
  GameObject* o = Sphere(name, position, radius);
  o->AddComponent<Rigidbody>();
  return o;
}

}  // namespace hs::test
