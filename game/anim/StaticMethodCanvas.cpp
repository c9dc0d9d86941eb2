/*
 * Asks the active scene's CanvasSystem what lies under a point, switches hit-taking through a
 * hierarchy, and moves single edges of a rectangle. The edge setters rewrite one component of an
 * offset and read the other back, so the remaining edges stay put; they need a non-null rt.
 */
#include "game/anim/StaticMethodCanvas.h"

#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace hs {

namespace StaticMethod {

bool IsPointerOverUIObject(Vector2 touchPos) {
  const Scene* scene = Scene::Active();
  const CanvasSystem* canvases = scene ? scene->FindSystem<CanvasSystem>() : nullptr;
  return canvases && !canvases->RaycastAll(touchPos).empty();
}

void SetRayCastTargetRecursively(Transform* parent, bool b) {
  if (!parent) return;
  for (Image* image : parent->gameObject()->GetComponents<Image>()) image->raycastTarget = b;
  for (Transform* child : parent->children()) SetRayCastTargetRecursively(child, b);
}

}  // namespace StaticMethod

namespace RectTransformExtensions {

void SetLeft(RectTransform* rt, float left) { rt->SetOffsetMin({left, rt->offsetMin().y}); }
// Offsets grow to the right and upwards, so an inward inset is negative here: right = 10 stores an
// offsetMax.x of -10.
void SetRight(RectTransform* rt, float right) { rt->SetOffsetMax({-right, rt->offsetMax().y}); }
void SetTop(RectTransform* rt, float top) { rt->SetOffsetMax({rt->offsetMax().x, -top}); }
void SetBottom(RectTransform* rt, float bottom) { rt->SetOffsetMin({rt->offsetMin().x, bottom}); }

}  // namespace RectTransformExtensions

}  // namespace hs
