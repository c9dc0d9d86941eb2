#pragma once
// `hearthsmith --demo swords`: the content sheet of the sword models. Every sword set's blade
// stands with its paired handle fitted through the blade's handle point, and the eight handles
// stand in a row beneath, each in its catalogue colours. `--demo mold` shows one mold with its
// cutting part lifted out of the cavity.

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"

namespace hs {

// Both return an error message when the catalogue or a model cannot be built.
Result<void> BuildSwordsDemo(Scene& scene, const std::filesystem::path& contentDir);
Result<void> BuildMoldDemo(Scene& scene, int swordSetIndex);

}  // namespace hs
