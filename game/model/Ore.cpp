#include "game/model/Ore.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/model/TamsoMetal.h"

namespace hs {

Renderer* Ore::ThisRend() const { return GetComponent<Renderer>(); }
Rigidbody* Ore::ThisRb() const { return GetComponent<Rigidbody>(); }
Collider* Ore::ThisCol() const { return GetComponent<Collider>(); }

void Ore::SetMetalColor(const Color& color) {
  if (Renderer* rend = ThisRend()) TamsoMetal::SetMetalColor(rend->material(), color);
}

Color Ore::SharedMetalColor() const {
  const Renderer* rend = ThisRend();
  return rend ? TamsoMetal::GetMetalColor(rend->sharedMaterial()) : Color::Clear();
}

void Ore::SetMetalHeatingPerone(float perone) {
  if (Renderer* rend = ThisRend()) TamsoMetal::SetMetalHeatingPerone(rend->material(), perone);
}

}  // namespace hs
