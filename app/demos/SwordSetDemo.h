#pragma once
// `hearthsmith --demo swordset [--frames N]`: one baked sword set on its own, as the game loads it
// from the stored bake: the mold with its cutting part and the answer line on top, and above it the
// blade, red-hot and glowing, with its paired handle fitted on the handle point.

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace hs {

Result<void> BuildSwordSetDemo(Scene& scene, const std::filesystem::path& contentDir, int swordSetIndex);

}  // namespace hs
