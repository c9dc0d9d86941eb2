#pragma once
// The tool rig: one object that carries the steps' hand tools (laser, grinder, bowl mount), eases
// towards a target position every frame and shows one tool at a time. The stage makes a fresh rig
// from its template for every level (under stageEnv) and runs InitializeToolsParent.
//
//   rig->MakeToolInfo(ToolName::Laser, true);   // the laser grows, every other tool shrinks
//   rig->SetTargetPos(above, false);            // placed at once
//   rig->SetTargetPos(onTheWork, true);         // eased there in the following frames
//
// The easing runs in Update with the frame time: fast across the table (15 per second), slow up
// and down (2.5 per second), so a tool glides sideways and settles onto the work.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "game/forging/ToolInfo.h"

namespace hs {

class ToolsParent final : public ComponentT<ToolsParent> {
 public:
  static constexpr float kHorizontalEase = 15.f;
  static constexpr float kVerticalEase = 2.5f;

  // Content.
  std::vector<Ref<ToolInfo>> toolInfos;

  Ref<ToolInfo> nowToolInfo;  // the tool selected last; empty when none bears that name
  Vector3 targetPos{0.f};     // world position the rig eases towards

  // Every tool hidden at once; the target is where the rig stands.
  void InitializeToolsParent();
  // With `useLerp` false the rig is also placed there at once.
  void SetTargetPos(const Vector3& pos, bool useLerp);
  ToolInfo* GetToolInfo(ToolName toolName) const;
  // The named tool grows to its size and every other one shrinks to 0 (at once without
  // `usePerformance`). None puts every tool away.
  void MakeToolInfo(ToolName toolName, bool usePerformance);

  void Update() override;
  void VisitRefs(RefVisitor& v) override { v(toolInfos, nowToolInfo); }
};

}  // namespace hs
