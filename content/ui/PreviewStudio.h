#pragma once
// The off-screen corner where pop-up previews are built and filmed, as a content builder (see
// content/common/GameBuild.h): the PreviewCameraManager, its spawn points and three preview
// cameras that see only the preview layer, each rendering into its own texture for the pop-ups'
// raw images. Runs after the main camera, which it keeps off the preview layer.

#include "content/common/GameBuild.h"
#include "engine/math/MathTypes.h"

namespace hs::content {

// Far below the forge room, out of every view of the main camera.
inline constexpr Vector3 kPreviewStudioPosition(0.f, -400.f, 0.f);

Result<void> BuildPreviews(GameBuild& build);

}  // namespace hs::content
