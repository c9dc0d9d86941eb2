#pragma once
// A piece of ore: the raw material spilled onto the sorting plate, sorted, melted and poured. Each
// catalogue ore's template carries one, with a metal renderer and a rigid body; the piece adds its
// own sphere collider when it is made.
//
//   Ore* piece = Instantiate(oreTemplate, bowl)->GetComponent<Ore>();
//   piece->InitializeOre(true, Vector3(1.8f));            // simulated, falls into the bowl
//   piece->StartRoutine(piece->MeltOre(0.5f));            // flattens, then is destroyed
//   Color metal = swordSet->PairedOre()->SharedMetalColor();   // the ore kind's colour, no instance
//
// The routines belong to the piece: they end with it.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace hs {

class Collider;
class ParticleSystem;
class Renderer;
class Rigidbody;

class Ore final : public ComponentT<Ore> {
 public:
  Ref<ParticleSystem> shineEffect;  // sparkle shown on answer ores only
  Ref<Renderer> shapeMark;          // the kind's shape (OreMark), shown while ore marks are on; may be absent
  bool isAnswer = false;            // the right colour for the sword
  Vector3 initialScale{1.f};        // the piece's normal local scale
  bool isMelting = false;

  // On the ore layer, with a sphere collider, drag (1, 1) and continuous collision.
  void Awake() override;

  Vector3 SelectedScale() const { return initialScale * 1.2f; }  // while dragged
  Renderer* ThisRend() const;
  Rigidbody* ThisRb() const;
  Collider* ThisCol() const;

  // Main colour of this piece's own material instance.
  void SetMetalColor(const Color& color);
  // Main colour of the shared material: the ore kind's colour, read without making an instance.
  Color SharedMetalColor() const;
  void SetMetalHeatingPerone(float perone);

  void InitializeOre(bool answer, const Vector3& scale);
  // On: simulated with a solid collider. Off: kinematic with a trigger, moved by code only and
  // pushing nothing (pieces resting on it fall through).
  void SetPhysics(bool on);
  void SetDrag(float drag, float angularDrag);

  // After `delayTime` s, flies to `targetPos` (world) in `totalTime` s over the content's height
  // curve while turning to `targetRot` (local), then physics takes over again.
  Routine MoveOreToBowlRoutine(Vector3 targetPos, Quaternion targetRot, float totalTime, float delayTime);
  // Flattens to 0.1 high while spreading by 10 % over `totalTime` s, then destroys the piece.
  Routine MeltOre(float totalTime);
  // "_HeatingPerone" rises from 0 over `totalTime` s; the last value written is the first above 1.
  Routine HeatingOre(float totalTime);

  void VisitRefs(RefVisitor& v) override { v(shineEffect, shapeMark); }
};

}  // namespace hs
