#pragma once
// A scene with the layer registry and the pieces the pouring step's objects meet: drops, the floor
// below the table, the bowl, and water lying over detectors.

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/LayerManager.h"
#include "game/forging/WaterDrop.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

class PouringTest : public SceneFixture {
 protected:
  static constexpr int kBottomLayer = 10;
  static constexpr int kWaterBowlLayer = 11;
  static constexpr int kWaterDropLayer = 12;

  PouringTest() {
    layers = scene.CreateGameObject("LayerManager")->AddComponent<LayerManager>();
    layers->bottomLayerMask = LayerBit(kBottomLayer);
    layers->waterBowlLayerMask = LayerBit(kWaterBowlLayer);
    layers->waterDropLayerMask = LayerBit(kWaterDropLayer);
  }

  // A falling drop of radius 0.05 whose graphic starts at scale 1 and spreads to 2.
  WaterDrop* MakeDrop(Vector3 at) {
    GameObject* o = scene.CreateGameObject("drop");
    o->SetLayer(kWaterDropLayer);
    o->transform()->SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(0.05f);
    o->AddComponent<Rigidbody>()->SetMass(0.01f);
    auto* drop = o->AddComponent<WaterDrop>();
    drop->waterDropGraphic = scene.CreateGameObject("graphic", o->transform())->transform();
    drop->graphicScaleForSpreadRange = {2.f, 2.f};
    drop->InitializeWaterDrop();
    return drop;
  }

  // A static slab whose top face is at `top`.
  GameObject* MakeSlab(const char* name, int layer, float top, Vector3 size = {4.f, 0.2f, 4.f}) {
    GameObject* o = scene.CreateGameObject(name);
    o->SetLayer(layer);
    o->transform()->SetPosition({0.f, top - size.y * 0.5f, 0.f});
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }

  // A resting ball of water on the water-drop layer.
  GameObject* MakeWater(Vector3 at, float radius = 0.05f) {
    GameObject* o = scene.CreateGameObject("water");
    o->SetLayer(kWaterDropLayer);
    o->transform()->SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    return o;
  }

  LayerManager* layers = nullptr;
};

}  // namespace hs::testing
