#include "content/forging/ForgingBuild.h"

#include "content/forging/ToolRig.h"
#include "engine/core/Assert.h"
#include "engine/render/Material.h"
#include "game/flow/StageManager.h"
#include "game/forging/ToolsParent.h"
#include "game/items/ResourceManager.h"

namespace hs::content {

Result<void> BuildForging(GameBuild& build) {
  HS_ASSERT(build.stage, "the stage is built before the forging content");
  build.stage->toolsParentTemplate = BuildToolRigTemplate(build.templates);
  if (ResourceManager* resources = ResourceManager::Instance()) {
    // A hot, glowing groove: brighter and warmer than the pale answer line it follows.
    auto line = Material::Create(ShaderKind::Unlit, "user cut line");
    line->SetColor(Color::Hex(0xff7a2a));
    resources->mat_swordLineForUser = std::move(line);
  }
  return {};
}

}  // namespace hs::content
