#pragma once
// The wielding step's training dummies (the resource registry's dummyTemplates). Each is one
// closed solid turned on a lathe, standing on the floor at its origin, so a cut splits the whole
// dummy into two pieces that fly; its cuttable target starts disabled, its convex collider takes
// the tip's line of sight.

#include <vector>

#include "engine/core/GameObject.h"

namespace hs::content {

std::vector<Ref<GameObject>> BuildTrainingDummyTemplates(Transform* templates);

}  // namespace hs::content
