#pragma once
// One tool of the rig (ToolsParent): it is shown by growing to targetScaleFactor and hidden by
// shrinking to nothing, so the rig shows one tool at a time without switching objects off (the
// tools' particle systems keep their state).
//
//   laser->SetOn(true, true);     // grows over 1 / speed_show seconds
//   laser->SetScale(false, false);  // gone at once
//
// Tool-specific parts that steps address by index sit in specialObjs:
//   Laser: 1 smoke particles, 2 spark particles.   Grinder: 0 the spinning disc, 1 spark particles.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/forging/ToolName.h"

namespace hs {

class ToolInfo final : public ComponentT<ToolInfo> {
 public:
  // Content.
  ToolName toolName = ToolName::None;
  float targetScaleFactor = 1.f;  // uniform local scale when shown
  float speed_show = 1.f;         // the grow lasts 1 / speed_show seconds
  float speed_hide = 1.f;         // the shrink lasts 1 / speed_hide seconds
  std::vector<Ref<GameObject>> specialObjs;

  bool isActive = false;  // this is the tool shown
  RoutineHandle nowScaleRoutine;

  void SetOn(bool on, bool usePerformance);
  // Stops the running scale change, then grows (on) or shrinks, animated or at once.
  void SetScale(bool on, bool usePerformance);
  // Blends the uniform scale from the current one to `targetScaleFactor`, `speed` units of its
  // one-second course per second; ends on the first frame past the course, at the exact target.
  Routine SetScaleRoutine(float targetScaleFactor, float speed);

  void VisitRefs(RefVisitor& v) override { v(specialObjs, nowScaleRoutine); }
};

}  // namespace hs
