#pragma once
// A scene with one portrait canvas on a 540 x 960 screen (scale 0.5), stepped at a fixed frame
// time, with helpers to add elements.

#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"

namespace hs::testing {

class CanvasTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 0.02f;

  CanvasTest() {
    Screen::SetSize(540, 960);
    root = scene.CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    canvas = root->AddComponent<Canvas>();
    system().Canvases();  // fit the root now
  }

  CanvasSystem& system() { return scene.System<CanvasSystem>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kDt);
  }

  // An element at `center` (canvas units from the canvas centre) of `size`, with an image.
  RectTransform* AddBox(const std::string& name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
    GameObject* object = NewUiObject(name, parent ? parent : root->transform());
    auto* rt = object->GetComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    object->AddComponent<Image>();
    return rt;
  }

  Scene scene;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace hs::testing
