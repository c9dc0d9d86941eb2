/*
 * Turns the container's motion into two decaying wobble amounts and writes them to the liquid's
 * material as a sine swing. Update shows the wobble stored so far before it adds this frame's
 * movement, so a push reaches the shader one frame later. OnEnable supplies the pose that the
 * first difference is measured from.
 */
#include "game/model/NatureLiquid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace hs {

void NatureLiquid::OnEnable() {
  if (!liquidRender) liquidRender = GetComponent<Renderer>();
  // The first frame measures movement from where the container stands now, not from the origin.
  if (!started_) {
    lastPos = transform()->position();
    lastRot = EulerAngles(transform()->rotation());
    started_ = true;
  }
}

void NatureLiquid::Update() {
  const float dt = Time::deltaTime();
  // A frame without time must stop here, because the velocity below divides by dt.
  if (dt <= 0.f) return;
  time += dt;
  wobbleAmountToAddX = Lerp(wobbleAmountToAddX, 0.f, dt * Recovery);
  wobbleAmountToAddZ = Lerp(wobbleAmountToAddZ, 0.f, dt * Recovery);
  pulse = 6.2831855f * WobbleSpeed;
  const float swing = std::sin(pulse * time);
  wobbleAmountX = wobbleAmountToAddX * swing;
  wobbleAmountZ = wobbleAmountToAddZ * swing;
  if (Renderer* rend = liquidRender.Get()) {
    const std::shared_ptr<Material> mat = rend->material();
    mat->SetFloat("_WobbleX", wobbleAmountX);
    mat->SetFloat("_WobbleZ", wobbleAmountZ);
  }
  const Vector3 position = transform()->position();
  const Vector3 euler = EulerAngles(transform()->rotation());
  velocity = (lastPos - position) / dt;
  angularVelocity = euler - lastRot;
  // With MaxWobble 0.01 and no turning, a velocity.x of 0.5 adds 0.005, and anything beyond 1 adds
  // 0.01.
  wobbleAmountToAddX +=
      std::clamp((velocity.x + angularVelocity.z * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
  wobbleAmountToAddZ +=
      std::clamp((velocity.z + angularVelocity.x * 0.2f) * MaxWobble, -MaxWobble, MaxWobble);
  lastPos = position;
  lastRot = euler;
}

}  // namespace hs
