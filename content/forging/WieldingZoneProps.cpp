#include "content/forging/WieldingZoneProps.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "game/forging/PinataWieldingZone.h"
#include "game/forging/WieldingZone.h"

namespace hs::content {
namespace {

// The rig stands at the camera's lower right, its reach (hand and blade, about 5.8) from the swipe
// plane, so that the tip rides close to the finger target; the plane is in front of the dummies,
// since a ray cast from inside a dummy would miss it, and the target rests at their middle height.
constexpr Vector3 kRigSpot{0.8f, -0.4f, -7.f};
constexpr Vector3 kSwipeSpot{0.f, 1.3f, -1.6f};
// A swipe across the screen crosses the dummy's width about once: the view of the plane is about
// 7.7 units wide in a portrait window.
constexpr float kDragGain = 7.f;
constexpr Vector3 kTargetSpot{0.f, 0.f, 0.f};   // the dummies stand here
constexpr Vector3 kPinataSpot{0.f, 1.3f, 0.f};  // the piñata hangs at the sweep's height

Transform* Spot(const char* name, Transform* parent, Vector3 at) {
  Transform* spot = NewGameObject(name, parent)->transform();
  // The position is local, so the spot follows the zone wherever its root is placed.
  spot->SetLocalPosition(at);
  return spot;
}

// The swipe plane's marker, the finger and tip targets, the rig's spawn point and the floor.
Transform* BuildSwipeRig(Transform* zone, WieldingSwipe& swipe, GameObject* trailTemplate) {
  auto* plane = NewGameObject("Swipe Plane", zone)->AddComponent<BoxCollider>();
  plane->transform()->SetLocalPosition(kSwipeSpot);
  plane->SetSize(Vector3(0.2f));
  plane->SetIsTrigger(true);
  swipe.swipeCol = plane;
  swipe.lookTargetPoint = Spot("Look Target Point", zone, kSwipeSpot);
  swipe.bladeTipTargetPoint = Spot("Blade Tip Target Point", zone, kSwipeSpot);
  swipe.pinataTrailTemplate = trailTemplate;
  swipe.dragGain = kDragGain;
  auto* floor = NewGameObject("Floor", zone)->AddComponent<BoxCollider>();
  floor->transform()->SetLocalPosition({0.f, -0.2f, 0.f});
  floor->SetSize({40.f, 0.4f, 24.f});
  return Spot("Blade Anim Format Spawn", zone, kRigSpot);
}

}  // namespace

GameObject* BuildSwipeTrailTemplate(Transform* templates) {
  GameObject* trailObject = NewGameObject("Swipe Trail", templates);
  auto* trail = trailObject->AddComponent<TrailRenderer>();
  trail->time = 0.22f;
  trail->minVertexDistance = 0.05f;
  trail->startWidth = 0.5f;
  trail->endWidth = 0.f;
  trail->startColor = Color::Hex(0xfff3dc, 0.9f);
  trail->endColor = Color::Hex(0xff8a2a, 0.f);
  trail->castShadows = false;
  trail->SetSharedMaterial(Material::Create(ShaderKind::ParticleAdditive));
  return trailObject;
}

void BuildWieldingZoneProps(WieldingZone& zone, GameObject* trailTemplate) {
  Transform* z = zone.transform();
  zone.bladeAnimFormatSpawnTr = BuildSwipeRig(z, zone.swipe, trailTemplate);
  zone.dummySpawnTr = Spot("Dummy Spawn", z, kTargetSpot);
}

void BuildPinataZoneProps(PinataWieldingZone& zone, GameObject* trailTemplate) {
  Transform* z = zone.transform();
  zone.bladeAnimFormatSpawnTr = BuildSwipeRig(z, zone.swipe, trailTemplate);
  zone.pinataSpawnTr = Spot("Pinata Spawn", z, kPinataSpot);
}

}  // namespace hs::content
