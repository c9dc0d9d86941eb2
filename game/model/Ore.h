#pragma once
// A piece of ore: the raw material spilled onto the sorting plate, sorted, melted and poured. Each
// catalogue ore's template carries one, with a metal renderer and a rigid body.
//
//   Color metal = swordSet->PairedOre()->SharedMetalColor();   // the ore kind's colour, no instance

#include "engine/core/Component.h"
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
  bool isAnswer = false;            // the right colour for the sword
  Vector3 initialScale{1.f};        // the piece's normal local scale
  bool isMelting = false;

  Vector3 SelectedScale() const { return initialScale * 1.2f; }  // while dragged
  Renderer* ThisRend() const;
  Rigidbody* ThisRb() const;
  Collider* ThisCol() const;

  // Main colour of this piece's own material instance.
  void SetMetalColor(const Color& color);
  // Main colour of the shared material: the ore kind's colour, read without making an instance.
  Color SharedMetalColor() const;
  void SetMetalHeatingPerone(float perone);

  void VisitRefs(RefVisitor& v) override { v(shineEffect); }
};

}  // namespace hs
