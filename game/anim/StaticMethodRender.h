#pragma once
// The shared rendering helpers: moving an object's drawing onto a child and back, copying a
// render target into a plain texture,.
//
//   MeshRenderer* graphic = StaticMethod::ExtractGraphicAsChild(blade->transform());
//   ...                                                   // scale or turn the child alone
//   StaticMethod::RestoreGraphicAsSelf(blade->transform());
//   auto picture = StaticMethod::ToTexture(previewCamera->targetTexture);

#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace hs::StaticMethod {

// Moves tr's MeshRenderer and MeshFilter onto a new child "graphic" (same shared mesh, shared
// materials, shadow flags and layer, identity local pose) and returns the child's renderer. Warns
// and returns null when tr draws nothing.
MeshRenderer* ExtractGraphicAsChild(Transform* tr);
// The reverse: takes the first MeshRenderer below tr and its MeshFilter, gives tr copies of them
// and removes the found ones (their object stays). Warns and returns null when tr already draws,
// or when nothing below it does.
MeshRenderer* RestoreGraphicAsSelf(Transform* tr);
// A new opaque texture of the render target's size holding what it last showed, read from the
// active renderer; the render target becomes the active one and stays so. Null for no target.
std::shared_ptr<Texture> ToTexture(const std::shared_ptr<Texture>& renderTarget);
// The centre of the smallest axis-aligned box holding every renderer's world bounds; the origin for
// an empty list. Null entries are skipped.
Vector3 GetRenderCenterPos(const std::vector<Renderer*>& renderers);

}  // namespace hs::StaticMethod
