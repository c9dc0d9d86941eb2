/*
 * Eases the rig towards targetPos frame by frame and hands a tool selection on to the tools' own
 * scaling. InitializeToolsParent has to run before the easing, because targetPos starts at the
 * world origin and the rig would drift there.
 */
#include "game/forging/ToolsParent.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace hs {
namespace {

float Ease(float from, float to, float factor) { return from + (to - from) * std::clamp(factor, 0.f, 1.f); }

}  // namespace

void ToolsParent::InitializeToolsParent() {
  MakeToolInfo(ToolName::None, false);
  targetPos = transform()->position();
}

void ToolsParent::SetTargetPos(const Vector3& pos, bool useLerp) {
  targetPos = pos;
  if (!useLerp) transform()->SetPosition(pos);
}

ToolInfo* ToolsParent::GetToolInfo(ToolName toolName) const {
  for (const Ref<ToolInfo>& tool : toolInfos)
    if (ToolInfo* t = tool.Get(); t && t->toolName == toolName) return t;
  return nullptr;
}

void ToolsParent::MakeToolInfo(ToolName toolName, bool usePerformance) {
  // If several entries share the name, this holds the first one while the loop below grows them
  // all.
  nowToolInfo = GetToolInfo(toolName);
  for (const Ref<ToolInfo>& tool : toolInfos) {
    if (ToolInfo* t = tool.Get()) {
      t->isActive = t->toolName == toolName;
      t->SetScale(t->isActive, usePerformance);
    }
  }
}

void ToolsParent::Update() {
  const float dt = Time::deltaTime();
  const Vector3 now = transform()->position();
  // With a frame of 0.02 s the rig covers 0.3 of the remaining horizontal gap and 0.05 of the
  // vertical one. The clamp in Ease stops a long frame from overshooting.
  transform()->SetPosition({Ease(now.x, targetPos.x, dt * kHorizontalEase),
                            Ease(now.y, targetPos.y, dt * kVerticalEase),
                            Ease(now.z, targetPos.z, dt * kHorizontalEase)});
}

}  // namespace hs
