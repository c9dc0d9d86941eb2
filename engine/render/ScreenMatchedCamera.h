#pragma once
// Makes the camera on its object see what the main camera sees, into a render target of the
// screen's aspect, and hands that target to a display renderer's material. Put the camera object
// under the main camera at the local origin so it shares its pose; this component keeps the field
// of view and the target's size in step (a new target when the screen is resized).
//
//   auto* match = dropCamera->AddComponent<ScreenMatchedCamera>();
//   match->display = combinePlane;            // its material reads the target as "_MainTex"
//   match->resolutionScale = 0.5f;            // half the screen's pixels each way
//
// Runs in LateUpdate, after the main camera's follow, so the frame is drawn with this frame's
// settings. A display shader that samples the target at gl_FragCoord / uViewportSize lines its
// pixels up with the screen whatever shape the display mesh has.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace hs {

class Renderer;

class ScreenMatchedCamera final : public ComponentT<ScreenMatchedCamera> {
 public:
  float resolutionScale = 0.5f;  // of the screen's width and height, at least one pixel each
  Ref<Renderer> display;         // gets the target on its shared material
  std::string textureProperty = "_MainTex";
  TextureFormat targetFormat = TextureFormat::Rgba8;

  void OnEnable() override { Match(); }
  void LateUpdate() override { Match(); }

  // The target as it is now (null before the first match).
  const std::shared_ptr<Texture>& target() const { return target_; }
  // Brings the camera and its target in step with the main camera and the screen. Also called
  // ahead of the camera's first frame, to have its target made early.
  void Match();

  void VisitRefs(RefVisitor& v) override { v(display); }

 private:
  std::shared_ptr<Texture> target_;
};

}  // namespace hs
