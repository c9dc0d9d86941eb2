#pragma once
// The base scene fixture with one portrait canvas on a 540 x 960 screen (scale 0.5), and helpers to
// add elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "tests/support/SceneFixture.h"

namespace hs::testing {

class CanvasTest : public SceneFixture {
 protected:
  CanvasTest() {
    Screen::SetSize(540, 960);
    root = scene.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    system().Canvases();  // fit the root now
  }

  CanvasSystem& system() { return scene.System<CanvasSystem>(); }

  // An element at `center` (canvas units from the canvas centre) of `size`, with an image.
  RectTransform* AddBox(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
    GameObject* object = NewUiObject(name, parent ? parent : root->transform());
    auto* rt = object->GetComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    object->AddComponent<Image>();
    return rt;
  }

  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace hs::testing
