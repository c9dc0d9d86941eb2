/*
 * Keeps a second camera's lens settings and render target in step with the main camera and the
 * screen, then passes the target to the camera and to the display's material. Repeating a match
 * with nothing changed keeps the same target.
 */
#include "engine/render/ScreenMatchedCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"

namespace hs {

void ScreenMatchedCamera::Match() {
  Camera* camera = GetComponent<Camera>();
  if (!camera) return;
  if (const Camera* main = Camera::main(); main && main != camera) {
    camera->fieldOfView = main->fieldOfView;
    camera->nearClipPlane = main->nearClipPlane;
    camera->farClipPlane = main->farClipPlane;
  }
  const auto scaled = [&](int pixels) {
    // At scale 0.5 a 1081-pixel side gives 540.5, which rounds to 541; a zero side becomes 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * resolutionScale)));
  };
  const int width = scaled(Screen::width()), height = scaled(Screen::height());
  // Reusing a matching target avoids a new texture, and so a new GPU copy, on every frame.
  if (!target_ || target_->width() != width || target_->height() != height ||
      target_->format() != targetFormat)
    target_ = Texture::CreateRenderTarget(width, height, gameObject()->name() + " target", targetFormat);
  camera->targetTexture = target_;
  if (Renderer* shown = display.Get())
    if (const std::shared_ptr<Material> material = shown->sharedMaterial();
        material && material->GetTexture(textureProperty) != target_)
      material->SetTexture(textureProperty, target_);
}

}  // namespace hs
