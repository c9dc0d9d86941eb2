/*
 * Builds the page from a new UI object, whose RectTransform is used without a check, so
 * NewUiObject has to supply one; the Image and the SimpleAnimParent are added after the rectangle
 * is stretched.
 */
#include "game/anim/StandardPanel.h"

#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "game/anim/SimpleAnimParent.h"

namespace hs {

GameObject* MakeStandardPanel(Transform* canvas, std::string name) {
  GameObject* panel = NewUiObject(std::move(name), canvas);
  auto* rect = panel->GetComponent<RectTransform>();
  rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetOffsetMin({0.f, 0.f});
  rect->SetOffsetMax({0.f, 0.f});
  panel->AddComponent<Image>()->color = Color(1.f, 1.f, 1.f, 0.f);
  panel->AddComponent<SimpleAnimParent>();
  return panel;
}

}  // namespace hs
