#pragma once
// Small pieces the step zones share: the camera pose of a step's plan, the tutorial prompts, and
// the boundary-excess test that keeps a dragged thing within a rectangle on the table.
//
//   SetStepCamera(stage, StepName::Sorting, 1);
//   Vector3 excess = GetExtrudeDeltaVec(p, plateBounds, -0.5f);   // zero inside the rectangle
//   target = p - excess;                                         // back onto its edge

#include "engine/math/Bounds.h"
#include "game/flow/StepName.h"
#include "game/ui/TutorialManager.h"

namespace hs {

class StageManager;

// The plan of `step` shows its camera pose `index` (none for a missing plan).
void SetStepCamera(StageManager* stage, StepName step, int index);
void SetTutorial(TutorialMent ment, bool on);

// Only x and z count; the results have y = 0. `m` widens the rectangle of `b` (negative narrows).
// The widened rectangle's corner in the quadrant of p around b's centre; zero when p is level with
// the centre in x or z.
Vector3 GetExtrudeStandardVec(const Vector3& p, const Bounds& b, float m);
// How far p lies beyond that corner's two edges, per axis; zero inside.
Vector3 GetExtrudeDeltaVec(const Vector3& p, const Bounds& b, float m);

}  // namespace hs
