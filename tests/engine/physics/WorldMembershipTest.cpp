/*
 * Checks when colliders and bodies enter, change in and leave the physics world, and that this
 * happens once and at the right moment. Tests alter the scene through components, then look either
 * at once, through queries, bounds and object counts, or after Frames has run steps. Changes must
 * show to a query without a step in between, while the running totals of insertions and removals
 * reveal needless rebuilds that a final count would hide. Other tests cover what may be shared
 * between colliders, such as shapes and triangle trees, by changing or destroying the sharers one
 * at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsTestContext.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace hs::test {
namespace {

// Points straight down through the origin, so it also meets whatever stands above or below it on
// the y axis.
const Ray kDown({0, 10, 0}, {0, -1, 0});

TEST(WorldMembership, CollidersJoinAndLeaveAtOnce) {
  PhysicsTestContext ctx;
  GameObject* o = ctx.scene.CreateGameObject("o");
  EXPECT_FALSE(Physics::Raycast(kDown));
  auto* box = o->AddComponent<BoxCollider>();
  EXPECT_TRUE(Physics::Raycast(kDown));
  box->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(kDown));
  // A collider outside the world reports bounds of zero size rather than the last ones it had.
  EXPECT_EQ(box->bounds().size(), Vector3(0.f));
  box->SetEnabled(true);
  o->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(kDown));
  o->SetActive(true);
  EXPECT_TRUE(Physics::Raycast(kDown));
  DestroyImmediate(box);
  EXPECT_FALSE(Physics::Raycast(kDown));
  // Counts the Bullet objects themselves: a leftover one would not show in the raycast if it had
  // merely been made unhittable.
  EXPECT_EQ(ctx.world.objectCount(), 0);
}

// Added away from the origin and moved there before anything looks: each observer must see the
// collider where it is now.
TEST(WorldMembership, NewColliderIsSeenAtItsCurrentPoseByEveryObserver) {
  struct Case {
    const char* name;
    bool (*sees)(PhysicsTestContext&, BoxCollider&);
  };
  const Case cases[] = {
      {"raycast", [](PhysicsTestContext&, BoxCollider&) { return Physics::Raycast(kDown); }},
      {"sphere cast",
       [](PhysicsTestContext&, BoxCollider& b) {
         const auto hits = Physics::SphereCastAll(kDown, 0.1f);
         return hits.size() == 1 && hits[0].collider == &b;
       }},
      {"overlap",
       [](PhysicsTestContext&, BoxCollider&) {
         // Both halves matter: the collider must be found at its new place and must be gone from x
         // = 5, where it was added.
         return Physics::CheckSphere({0, 0, 0}, 0.1f) && !Physics::CheckSphere({5, 0, 0}, 0.1f);
       }},
      {"bounds",
       [](PhysicsTestContext&, BoxCollider& b) {
         return glm::length(b.bounds().center) < 1e-4f &&
                glm::length(b.bounds().size() - Vector3(2, 1, 1)) < 1e-4f;
       }},
      {"in world", [](PhysicsTestContext&, BoxCollider& b) { return b.isInWorld(); }},
      {"object count", [](PhysicsTestContext& ctx, BoxCollider&) { return ctx.world.objectCount() == 1; }},
  };
  for (const Case& c : cases) {
    // A new world for each observer, because the first look may bring the collider up to date and
    // would then hide a stale answer from the observers after it.
    PhysicsTestContext ctx;
    GameObject* o = ctx.scene.CreateGameObject("o");
    o->transform()->SetPosition({5, 0, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->SetSize({2, 1, 1});
    // No frame runs between this move and the look. With the pose from joining, the box would span
    // x 4 to 6 and the observers aimed at the origin would miss it.
    o->transform()->SetPosition({0, 0, 0});
    EXPECT_TRUE(c.sees(ctx, *box)) << c.name;
  }
}

// What happens to a collider between its joining and the next step decides what that step sees.
TEST(WorldMembership, ChangesBeforeTheFirstStepLeaveOneBulletObjectOrNone) {
  struct Case {
    const char* name;
    void (*change)(GameObject&, SphereCollider&);
    // The number of Bullet objects expected after the steps, followed by whether the object has
    // begun to fall, which only a body does.
    int objects;
    bool falls;
  };
  const Case cases[] = {
      {"nothing", [](GameObject&, SphereCollider&) {}, 1, false},
      {"resized", [](GameObject&, SphereCollider& s) { s.SetRadius(0.2f); }, 1, false},
      {"body added", [](GameObject& o, SphereCollider&) { o.AddComponent<Rigidbody>(); }, 1, true},
      {"body added and removed",
       [](GameObject& o, SphereCollider&) { DestroyImmediate(o.AddComponent<Rigidbody>()); }, 1, false},
      {"destroyed", [](GameObject&, SphereCollider& s) { DestroyImmediate(&s); }, 0, false},
      {"deactivated", [](GameObject& o, SphereCollider&) { o.SetActive(false); }, 0, false},
      {"disabled and enabled",
       [](GameObject&, SphereCollider& s) {
         // Off and on again within one frame must end as a single object, neither lost nor entered
         // twice.
         s.SetEnabled(false);
         s.SetEnabled(true);
       },
       1, false},
  };
  for (const Case& c : cases) {
    PhysicsTestContext ctx;
    GameObject* o = ctx.scene.CreateGameObject("o");
    o->transform()->SetPosition({0, 5, 0});
    // The change acts on the collider as soon as it has been added, before any step has run.
    c.change(*o, *o->AddComponent<SphereCollider>());
    ctx.Frames(10);
    EXPECT_EQ(ctx.world.objectCount(), c.objects) << c.name;
    // A body falls 9.81 * 0.0004 * 55 = 0.22 in ten steps, to about 4.78, so the limit of 4.9
    // separates falling from standing still.
    EXPECT_EQ(o->transform()->position().y < 4.9f, c.falls) << c.name;
  }
}

// A rescale found while syncing rebuilds the support; the step that follows must still hold the
// ball, so the contact is never lost and reported again.
TEST(WorldMembership, RescaledSupportHoldsItsLoadThroughTheRebuild) {
  PhysicsTestContext ctx;
  GameObject* floor = ctx.Box("floor", {0, -0.5f, 0}, {4, 1, 4});
  GameObject* ball = ctx.Ball("ball", {0, 0.25f, 0});
  auto* log = ball->AddComponent<ContactRecorder>();
  ctx.Frames(50);
  ASSERT_EQ(log->Count("collision"), 1);
  const float resting = ball->transform()->position().y;
  // The y scale stays 1, which keeps the floor's top at y = 0: any movement of the ball comes from
  // the rebuild and not from the new size.
  floor->transform()->SetLocalScale({2, 1, 2});
  ctx.Frames(1);
  // A single step without support would drop the ball by 9.81 * 0.02^2 = 0.004, four times the
  // tolerance.
  EXPECT_NEAR(ball->transform()->position().y, resting, 1e-3f);
  ctx.Frames(20);
  // Still the one report from the landing; a contact dropped during the rebuild would have begun
  // again and been recorded a second time.
  EXPECT_EQ(log->Count("collision"), 1);
}

// Equal spheres and boxes may share one Bullet shape; each must still change and leave alone.
TEST(WorldMembership, EqualCollidersChangeAndLeaveOneByOne) {
  PhysicsTestContext ctx;
  GameObject* a = ctx.Sphere("a", {0, 0, 0});
  GameObject* b = ctx.Sphere("b", {3, 0, 0});
  GameObject* c = ctx.Box("c", {6, 0, 0});
  GameObject* d = ctx.Box("d", {9, 0, 0});
  ctx.Frames(1);
  // Only this sphere may grow. If a shape shared with b were resized in place, b would report a
  // width of 2 below instead of 1.
  a->GetComponent<SphereCollider>()->SetRadius(1.f);
  d->transform()->SetLocalScale({1, 1, 2});
  EXPECT_NEAR(a->GetComponent<SphereCollider>()->bounds().size().x, 2.f, 1e-4f);
  EXPECT_NEAR(b->GetComponent<SphereCollider>()->bounds().size().x, 1.f, 1e-4f);
  // The probe at z = 0.8 reaches down to 0.7. The stretched box d extends to z = 1 and is touched,
  // while c, still ending at 0.5, is not.
  EXPECT_TRUE(Physics::CheckSphere({9, 0, 0.8f}, 0.1f));
  EXPECT_FALSE(Physics::CheckSphere({6, 0, 0.8f}, 0.1f));
  DestroyImmediate(b);
  DestroyImmediate(c);
  // Asks for the same size again after b, an earlier user of it, has gone. Landing on e shows that
  // its shape is still usable in contacts.
  GameObject* e = ctx.Sphere("e", {3, 0, 0});  // as b was
  GameObject* f = ctx.Ball("f", {3, 3, 0}, 0.5f);
  ctx.Frames(60);
  EXPECT_NEAR(f->transform()->position().y, 1.f, 0.02f) << "rests on e";
  EXPECT_NEAR(e->GetComponent<SphereCollider>()->bounds().size().x, 1.f, 1e-4f);
  // The survivors are a, d, e and f.
  EXPECT_EQ(ctx.world.objectCount(), 4);
}

TEST(WorldMembership, RigidbodyAddedAndRemovedAtRunTime) {
  PhysicsTestContext ctx;
  GameObject* o = ctx.Box("o", {0, 5, 0});
  ctx.Frames(10);
  EXPECT_EQ(o->transform()->position().y, 5.f);  // static
  auto* rb = o->AddComponent<Rigidbody>();
  // The link between collider and body is made when the component is added, without waiting for a
  // step.
  EXPECT_EQ(o->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
  ctx.Frames(10);
  const float fallen = o->transform()->position().y;
  EXPECT_LT(fallen, 4.9f);
  DestroyImmediate(rb);
  EXPECT_EQ(o->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
  // Removing the body keeps the collider in the world as a static object at the place it had
  // fallen to; it neither vanishes nor returns to y = 5.
  EXPECT_EQ(ctx.world.objectCount(), 1);
  ctx.Frames(10);
  EXPECT_EQ(o->transform()->position().y, fallen);
  EXPECT_TRUE(Physics::Raycast(kDown));
}

TEST(WorldMembership, BodyTakesACollidersAddedLaterAndHandsOverOnRemoval) {
  PhysicsTestContext ctx;
  GameObject* o = ctx.scene.CreateGameObject("o");
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  EXPECT_FALSE(Physics::Raycast(kDown));  // a body without a collider touches nothing
  auto* sphere = o->AddComponent<SphereCollider>();
  auto* box = o->AddComponent<BoxCollider>();
  // The body takes the first collider on its object. The second stays unattached until the first
  // is gone, and then takes over without a step.
  EXPECT_EQ(rb->collider(), sphere);
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  DestroyImmediate(sphere);
  EXPECT_EQ(rb->collider(), box);
  EXPECT_EQ(ctx.world.objectCount(), 1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(kDown, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody(), rb);
}

TEST(WorldMembership, DestroyedObjectLeavesTheWorld) {
  PhysicsTestContext ctx;
  GameObject* ball = ctx.Ball("ball", {0, 0, 0});
  ctx.Box("floor", {0, -2, 0});
  ctx.Frames(1);
  EXPECT_EQ(ctx.world.objectCount(), 2);
  Destroy(ball);
  // Destroy waits for the end of the frame, unlike DestroyImmediate, so the ball still counts
  // until a frame has run.
  EXPECT_EQ(ctx.world.objectCount(), 2);  // until the end of the frame
  ctx.Frames(1);
  EXPECT_EQ(ctx.world.objectCount(), 1);
  EXPECT_EQ(Physics::RaycastAll(Ray({0, 5, 0}, {0, -1, 0})).size(), 1u);
}

// A sleeping support switched off, part by part in any order within one frame, leaves Bullet once
// with no rebuild in between; what rests on it falls, what merely lies next to it sleeps on; switched
// on again it is built once more, once.
TEST(WorldMembership, ASleepingBodySwitchedOffLeavesBulletOnceAndIsBuiltAgainOnlyWhenSwitchedOn) {
  struct Parts {
    GameObject* object;
    BoxCollider* collider;
    Rigidbody* body;
  };
  struct Case {
    const char* name;
    // Switches the parts off within one frame, in the order the case is named after; the next
    // member undoes it.
    void (*off)(Parts&);
    void (*on)(Parts&);  // null when the parts are gone
  };
  const Case cases[] = {
      {"collider, then body",
       [](Parts& p) {
         p.collider->SetEnabled(false);
         p.body->SetEnabled(false);
       },
       [](Parts& p) {
         p.body->SetEnabled(true);
         p.collider->SetEnabled(true);
       }},
      {"body, then collider",
       [](Parts& p) {
         p.body->SetEnabled(false);
         p.collider->SetEnabled(false);
       },
       [](Parts& p) {
         p.collider->SetEnabled(true);
         p.body->SetEnabled(true);
       }},
      {"object", [](Parts& p) { p.object->SetActive(false); }, [](Parts& p) { p.object->SetActive(true); }},
      {"collider, then object",
       [](Parts& p) {
         p.collider->SetEnabled(false);
         p.object->SetActive(false);
       },
       [](Parts& p) {
         p.object->SetActive(true);
         p.collider->SetEnabled(true);
       }},
      {"body, then object",
       [](Parts& p) {
         p.body->SetEnabled(false);
         p.object->SetActive(false);
       },
       [](Parts& p) {
         // This case left the collider enabled, so the call changes nothing. The object then
         // becomes active while its body is still off, and the body joins last.
         p.collider->SetEnabled(true);
         p.object->SetActive(true);
         p.body->SetEnabled(true);
       }},
      {"collider destroyed, then body",
       [](Parts& p) {
         DestroyImmediate(p.collider);
         DestroyImmediate(p.body);
       },
       nullptr},
      {"object destroyed", [](Parts& p) { Destroy(p.object); }, nullptr},
  };
  // Seven ways of switching off, each with a dynamic and a kinematic support and with either
  // component added first: 28 worlds in all.
  for (const Case& c : cases)
    for (const bool kinematic : {false, true})
      for (const bool bodyFirst : {false, true}) {
        const std::string name = std::string(c.name) + (kinematic ? ", kinematic" : ", dynamic") +
                                 (bodyFirst ? ", body added first" : "");
        PhysicsTestContext ctx;
        ctx.Box("floor", {0, -0.5f, 0}, {8, 1, 2});
        Parts support{ctx.scene.CreateGameObject("support"), nullptr, nullptr};
        // The support stands on the floor with its top at y = 1, and the load, 0.4 high, starts
        // right on it with its centre at 1.2.
        support.object->transform()->SetPosition({0, 0.5f, 0});
        if (bodyFirst) support.body = support.object->AddComponent<Rigidbody>();
        support.collider = support.object->AddComponent<BoxCollider>();
        if (!bodyFirst) support.body = support.object->AddComponent<Rigidbody>();
        support.body->SetIsKinematic(kinematic);
        GameObject* load = ctx.Box("load", {0, 1.2f, 0}, Vector3(0.4f));
        load->AddComponent<Rigidbody>();
        // 3 cm beside the support: near enough to share its broadphase pairs, touching nothing but the floor.
        GameObject* bystander = ctx.Box("bystander", {1.03f, 0.5f, 0});
        bystander->AddComponent<Rigidbody>();
        ctx.Frames(200);
        // The checks below concern sleeping bodies, so a scene that has not settled stops the test
        // here instead of passing for the wrong reason.
        ASSERT_TRUE(load->GetComponent<Rigidbody>()->IsSleeping()) << name;
        ASSERT_TRUE(bystander->GetComponent<Rigidbody>()->IsSleeping()) << name;
        ASSERT_TRUE(support.body->IsSleeping()) << name;
        const int objects = ctx.world.objectCount();
        // Totals are taken after settling, and the checks use differences, so the insertions made
        // while building the scene do not count.
        const int64_t inserted = ctx.world.insertions(), removed = ctx.world.removals();

        c.off(support);
        ctx.Frames(10);
        // Two parts are switched off in most cases, yet the Bullet object may be taken out only
        // once.
        EXPECT_EQ(ctx.world.removals() - removed, 1) << name;
        // Catches a rebuild halfway, such as building the body again without its collider after
        // the first part is off, only to remove it a moment later.
        EXPECT_EQ(ctx.world.insertions() - inserted, 0) << name;
        EXPECT_EQ(ctx.world.objectCount(), objects - 1) << name;
        // The load must be woken by the removal. It then falls 0.22 in ten steps, from 1.2 to
        // about 0.98.
        EXPECT_LT(load->transform()->position().y, 1.1f) << name << ": what rested on it falls";
        EXPECT_TRUE(bystander->GetComponent<Rigidbody>()->IsSleeping())
            << name << ": what lay near it sleeps on";
        // The remaining checks use the support's pointers, which no longer refer to live objects
        // in the cases that destroy it.
        if (!c.on) continue;

        c.on(support);
        ctx.Frames(1);
        // The parts come back one by one, but they must be joined into a single build with the
        // collider attached to the body.
        EXPECT_EQ(ctx.world.insertions() - inserted, 1) << name;
        EXPECT_EQ(ctx.world.removals() - removed, 1) << name;
        EXPECT_EQ(ctx.world.objectCount(), objects) << name;
        EXPECT_EQ(support.collider->attachedRigidbody(), support.body) << name;
        EXPECT_TRUE(support.collider->isInWorld()) << name;
      }
}

// Left without a collider the body waits for the next step to be built, but a force in between
// still moves it, and a collider joining it meanwhile makes it one body, built once.
TEST(WorldMembership, ABodyWaitingForItsBuildTakesForcesAndColliders) {
  PhysicsTestContext ctx;
  GameObject* o = ctx.Box("o", {0, 5, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  ctx.Frames(1);
  o->GetComponent<BoxCollider>()->SetEnabled(false);
  // The body still counts as a body even though its only collider is off.
  EXPECT_EQ(ctx.world.bodyCount(), 1);
  rb->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  ctx.Frames(5);
  // The velocity change of 2 must survive the wait: 2 * 5 steps * 0.02 = 0.2. If it had been lost
  // with the old Bullet object, z would be 0.
  EXPECT_NEAR(o->transform()->position().z, 2.f * 5 * 0.02f, 1e-3f);

  const int64_t inserted = ctx.world.insertions();
  o->GetComponent<BoxCollider>()->SetEnabled(true);
  // Leaves the body bare for a moment. Building it in that state would add a third insertion to
  // the two expected below.
  DestroyImmediate(o->GetComponent<BoxCollider>());
  auto* sphere = o->AddComponent<SphereCollider>();
  EXPECT_EQ(rb->collider(), sphere);
  ctx.Frames(1);
  EXPECT_EQ(ctx.world.insertions() - inserted, 2) << "with the box, then with the sphere";
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 2)) << "kept through the rebuilds";
}

TEST(WorldMembership, CopiesBuildTheirOwnBulletObjects) {
  PhysicsTestContext ctx;
  GameObject* original = ctx.Ball("ball", {0, 0, 0});
  original->GetComponent<Rigidbody>()->SetUseGravity(false);
  original->GetComponent<Rigidbody>()->SetDrag(3.f);
  GameObject* copy = Instantiate(original);
  // The copy has its own object at once. It still overlaps the original here and is moved away
  // before the first step, which would otherwise push them apart.
  EXPECT_EQ(ctx.world.objectCount(), 2);
  auto* copyBody = copy->GetComponent<Rigidbody>();
  EXPECT_EQ(copyBody->drag(), 3.f);
  EXPECT_FALSE(copyBody->useGravity());
  copy->transform()->SetPosition({5, 0, 0});
  copyBody->SetVelocity({0, 1, 0});
  ctx.Frames(10);
  EXPECT_EQ(original->transform()->position(), Vector3(0.f));
  // The copied drag slows the climb: ten steps at 1 / 1.06^n add up to about 0.147, against 0.2
  // without drag.
  EXPECT_GT(copy->transform()->position().y, 0.1f);
  DestroyImmediate(original);
  EXPECT_EQ(ctx.world.objectCount(), 1);
  ctx.Frames(1);
  EXPECT_TRUE(Physics::CheckSphere(copy->transform()->position(), 0.1f));
}

TEST(WorldMembership, MeshColliderWaitsForValidTriangles) {
  PhysicsTestContext ctx;
  GameObject* o = ctx.scene.CreateGameObject("o");
  auto* mesh = o->AddComponent<MeshCollider>();
  EXPECT_FALSE(mesh->isInWorld());
  auto broken = std::make_shared<TriangleMesh>();
  broken->positions = {{0, 0, 0}};
  // Indices 1 and 2 point past the only position, so the mesh must be refused with an error and
  // the collider must stay out of the world.
  broken->indices = {0, 1, 2};
  LogCapture log;
  mesh->SetMesh(broken);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "out of range"));
  EXPECT_FALSE(mesh->isInWorld());
  mesh->SetMesh(CubeMesh());
  EXPECT_TRUE(mesh->isInWorld());
  EXPECT_TRUE(Physics::Raycast(kDown));
  mesh->SetMesh(QuadFacingMinusZ());  // replaced in place
  // The quad stands upright and the downward ray runs parallel to it, so a hit here could only
  // come from the cube that was replaced.
  EXPECT_FALSE(Physics::Raycast(kDown));
  EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -3}, {0, 0, 1})));
}

// Copies of one triangle collider share one tree; each must keep hitting at its own pose and scale
// when the others, the original first, are gone.
TEST(WorldMembership, CopiesOfAMeshColliderOutliveEachOther) {
  PhysicsTestContext ctx;
  GameObject* original = ctx.Mesh("cube", {0, 0, 0}, CubeMesh());
  GameObject* near = Instantiate(original);
  near->transform()->SetPosition({4, 0, 0});
  GameObject* far = Instantiate(original);
  far->transform()->SetPosition({8, 0, 0});
  far->transform()->SetLocalScale(Vector3(3.f));
  ctx.Frames(1);
  // Checks the height of the hit as well as the hit itself: a shared tree used with another copy's
  // scale would still be hit, but at the wrong height.
  const auto hitsAt = [](float x, float top) {
    RaycastHit hit;
    return Physics::Raycast(Ray({x, 5, 0}, {0, -1, 0}), hit, 10.f) && std::abs(hit.point.y - top) < 1e-3f;
  };
  EXPECT_TRUE(hitsAt(0, 0.5f));
  DestroyImmediate(original);
  ctx.Frames(1);
  EXPECT_FALSE(hitsAt(0, 0.5f));
  EXPECT_TRUE(hitsAt(4, 0.5f));
  // The cube's half height of 0.5 times the scale of 3 puts the top at 1.5.
  EXPECT_TRUE(hitsAt(8, 1.5f));
  DestroyImmediate(near);
  ctx.Frames(1);
  EXPECT_TRUE(hitsAt(8, 1.5f));
  GameObject* later = Instantiate(far);  // after the tree's first owners have all gone
  later->transform()->SetPosition({-4, 0, 0});
  // The copy of far inherits its scale of 3; back at 1, its top must be at 0.5 again, although the
  // tree was last used at the larger scale.
  later->transform()->SetLocalScale(Vector3(1.f));
  DestroyImmediate(far);
  ctx.Frames(1);
  EXPECT_TRUE(hitsAt(-4, 0.5f));
}

// A template waits inactive with its tree built ahead; its copies collide as triangles at once.
TEST(WorldMembership, CopiesOfAPreparedTemplateCollide) {
  PhysicsTestContext ctx;
  GameObject* original = ctx.Mesh("template", {0, 0, 0}, CubeMesh());
  // Copies of an inactive object start inactive too, so they can be placed before SetActive brings
  // them into the world.
  original->SetActive(false);
  original->GetComponent<MeshCollider>()->PrepareTriangleTree();
  for (float x : {2.f, 5.f}) {
    GameObject* copy = Instantiate(original);
    copy->transform()->SetPosition({x, 0, 0});
    copy->SetActive(true);
  }
  ctx.Frames(1);
  // Preparing the tree must not put the template itself into the world.
  EXPECT_FALSE(Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), 10.f));
  EXPECT_TRUE(Physics::Raycast(Ray({2, 5, 0}, {0, -1, 0}), 10.f));
  EXPECT_TRUE(Physics::Raycast(Ray({5, 5, 0}, {0, -1, 0}), 10.f));
}

TEST(WorldMembership, DynamicMeshColliderFallsAsItsConvexHull) {
  PhysicsTestContext ctx;
  ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
  GameObject* o = ctx.Mesh("cube", {0, 2, 0}, CubeMesh());
  o->AddComponent<Rigidbody>();
  ctx.Frames(150);
  EXPECT_NEAR(o->transform()->position().y, 0.5f, 0.05f);
  // A ray that starts inside a convex shape reports no hit, which tells the solid hull apart from
  // a surface of triangles around an empty middle.
  EXPECT_FALSE(Physics::Raycast(Ray(o->transform()->position(), {1, 0, 0}), 2.f)) << "from inside the hull";
  EXPECT_TRUE(Physics::Raycast(Ray({-3, 0.5f, 0}, {1, 0, 0}), 5.f));
}

// A unit sphere's surface as 24 x 24 points; the triangles only make the mesh valid, as a hull
// reads the positions alone.
std::shared_ptr<TriangleMesh> SpherePoints() {
  auto mesh = std::make_shared<TriangleMesh>();
  for (int i = 0; i < 24; ++i)
    for (int j = 0; j < 24; ++j) {
      // The half step keeps the rings off the poles, where all 24 points of a ring would fall
      // together. This leaves 576 distinct points.
      const float theta = 3.14159265f * (static_cast<float>(i) + 0.5f) / 24.f;
      const float phi = 6.2831853f * static_cast<float>(j) / 24.f;
      mesh->positions.push_back(
          {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)});
    }
  for (uint32_t k = 1; k + 1 < mesh->positions.size(); ++k)
    mesh->indices.insert(mesh->indices.end(), {0, k, k + 1});
  return mesh;
}

// A hull cut down to a few corners is still the solid: rays from every side meet it just inside the
// full hull, and as a body it comes to rest on the floor at about its radius.
TEST(WorldMembership, AHullWithFewerCornersStaysInsideTheFullOne) {
  for (int limit : {0, 40, 12}) {
    SCOPED_TRACE(limit);
    PhysicsTestContext ctx;
    GameObject* ball = ctx.Mesh("ball", {0, 0, 0}, SpherePoints());
    auto* collider = ball->GetComponent<MeshCollider>();
    // Makes the collider a hull without a Rigidbody, so the rays can measure it at rest at the
    // origin before it becomes a body.
    collider->SetConvex(true);
    collider->SetHullPointLimit(limit);
    ctx.Frames(1);
    // Flat faces between few corners cut deeper into the sphere. Even a regular solid with 12
    // corners has faces only about 0.79 from its centre, and an uneven choice of corners goes
    // deeper still.
    const float deepest = limit == 12 ? 0.6f : 0.9f;
    float nearest = 2.f;
    for (const Vector3& from : {Vector3(4, 0.3f, 0.2f), Vector3(-4, 0, 0.5f), Vector3(0, 4, 0),
                                Vector3(0.3f, -4, 0), Vector3(2.5f, 2.5f, 2.5f), Vector3(-1, 0.2f, -4)}) {
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(Ray(from, -glm::normalize(from)), hit, 10.f)) << from.x << " " << from.y;
      // The rays aim at the centre, which is at the origin, so the length of the hit point is the
      // hull's radius in that direction.
      const float r = glm::length(hit.point);
      EXPECT_LE(r, 1.05f);
      EXPECT_GE(r, deepest);
      nearest = std::min(nearest, r);
    }
    // At least one ray must meet a face clearly below the unit sphere; otherwise a limit that was
    // ignored would pass all the checks above.
    if (limit == 12) { EXPECT_LT(nearest, 0.97f) << "the corners were not cut down"; }
    // Lifted before the floor is made, since a ball at the origin would start half sunk into it.
    ball->transform()->SetPosition({0, 3, 0});
    ball->AddComponent<Rigidbody>();
    ctx.Box("floor", {0, -0.5f, 0}, {10, 1, 10});
    ctx.Frames(200);
    EXPECT_GT(ball->transform()->position().y, deepest - 0.05f);
    EXPECT_LT(ball->transform()->position().y, 1.1f);
  }
}

TEST(WorldMembership, ChildCollidersOfABodyFollowTheirTransforms) {
  PhysicsTestContext ctx;
  GameObject* parent = ctx.Ball("parent", {0, 10, 0});
  GameObject* child = ctx.scene.CreateGameObject("child", parent->transform());
  child->transform()->SetLocalPosition({3, 0, 0});
  auto* box = child->AddComponent<BoxCollider>();
  box->SetSize(Vector3(0.2f));
  // A body takes colliders from its own object only. The child's box is a separate one that has to
  // follow the Transform its parent moves.
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  ctx.Frames(25);
  const float y = parent->transform()->position().y;
  EXPECT_LT(y, 9.f);
  // After 25 steps the parent moves about 0.1 per step, so bounds that lagged one step behind
  // would miss this tolerance by far.
  EXPECT_NEAR(box->bounds().center.y, y, 1e-4f);
  EXPECT_TRUE(Physics::CheckSphere({3, y, 0}, 0.05f));
}

}  // namespace
}  // namespace hs::test
