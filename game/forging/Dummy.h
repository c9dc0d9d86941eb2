#pragma once
// A training dummy of the wielding step. Its object also carries the cuttable target that makes
// its mesh cuttable; the step keeps that disabled until the dummy has slid into place, and marks
// the dummy dead when a cut hits it.

#include "engine/core/Component.h"

namespace hs {

class Dummy final : public ComponentT<Dummy> {
 public:
  bool isDead = false;
};

}  // namespace hs
