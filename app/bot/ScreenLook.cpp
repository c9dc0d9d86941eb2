/*
 * Answers the bot's questions about the screen by two routes. Questions about elements go through
 * the canvas raycast, so whatever covers a spot counts; questions about world points go through
 * the main camera's projection. Nothing is remembered between calls.
 */
#include "app/bot/ScreenLook.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/PointerDispatcher.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/anim/SimpleAnim.h"

namespace hs::bot {
namespace {

bool OnScreen(Vector2 p) {
  // Half-open: on a screen 1080 wide, x = 1079.5 is inside and x = 1080 is not.
  return p.x >= 0.f && p.y >= 0.f && p.x < static_cast<float>(Screen::width()) &&
         p.y < static_cast<float>(Screen::height());
}

// Null also when the scene has no CanvasSystem: IsOpenGround then answers true, and PressPoint
// finds nothing.
GameObject* PressTargetAt(const Scene& scene, Vector2 at) {
  const CanvasSystem* canvases = scene.FindSystem<CanvasSystem>();
  return canvases ? PointerDispatcher::FindTarget(canvases->Raycast(at), false) : nullptr;
}

}  // namespace

bool IsShown(const GameObject* element) {
  if (!element || !element->activeInHierarchy()) return false;
  const SimpleAnim* anim = element->GetComponent<SimpleAnim>();
  return !anim || anim->isOn;
}

std::optional<Vector2> PressPoint(const Scene& scene, const GameObject* element) {
  if (!IsShown(element)) return std::nullopt;
  const RectTransform* rect = element->GetComponent<RectTransform>();
  if (!rect) return std::nullopt;
  const Vector2 centre = rect->screenRect().center();
  // Only the centre is tried, so an element covered there yields none even if its edges are free.
  if (!OnScreen(centre) || PressTargetAt(scene, centre) != element) return std::nullopt;
  return centre;
}

std::optional<Vector2> ScreenPoint(const Vector3& world) {
  const std::optional<Vector2> p = ProjectedPoint(world);
  if (!p || !OnScreen(*p)) return std::nullopt;
  return p;
}

std::optional<Vector2> ProjectedPoint(const Vector3& world) {
  const Camera* camera = Camera::main();
  if (!camera) return std::nullopt;
  const Vector3 p = camera->WorldToScreenPoint(world);
  // Zero or negative depth is not in front of the camera, so x and y would mislead.
  if (p.z <= 0.f) return std::nullopt;
  return Vector2(p.x, p.y);
}

bool IsOpenGround(const Scene& scene, Vector2 at) { return PressTargetAt(scene, at) == nullptr; }

}  // namespace hs::bot
