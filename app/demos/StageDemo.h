#pragma once
// `hearthsmith --demo stage-wood | stage-rock | stage-gold [--frames N]`: the game scene with a
// level of the type that wears that map style built and started: the forge room in its dressing,
// the level's sword set on the bench, the step bar at the top with its first step as the target.
// The camera stands on the first step's pose.

#include <filesystem>

#include "engine/core/Result.h"
#include "engine/core/Scene.h"
#include "game/items/LevelType.h"

namespace hs {

// Builds the scene and walks it into the first step of a level of `levelType`.
Result<void> BuildStageDemo(Scene& scene, const std::filesystem::path& contentDir, LevelType levelType);

}  // namespace hs
