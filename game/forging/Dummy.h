#pragma once
// A training dummy of the wielding step. Its object also carries the cuttable target that makes
// its mesh cuttable; the step keeps that disabled until the dummy has slid into place, and marks
// the dummy dead once a cut has replaced it by its pieces. A cut the slicer refuses leaves it
// standing and is counted, so that the step can break it along its middle after a few.

#include "engine/core/Component.h"

namespace hs {

class Dummy final : public ComponentT<Dummy> {
 public:
  bool isDead = false;
  int refusedCuts = 0;
};

}  // namespace hs
