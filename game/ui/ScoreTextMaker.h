#pragma once
// Fills the 3D labels under its object with the multiplier column "x20\nx19\n...x1\n", from
// maxNumber down to minNumber. Run while preparing content; no game logic calls it.

#include <vector>

#include "engine/canvas/WorldText.h"
#include "engine/core/Component.h"

namespace hs {

class ScoreTextMaker final : public ComponentT<ScoreTextMaker> {
 public:
  std::vector<Ref<WorldText>> textLabels;  // found by FillScoreLabels
  int maxNumber = 20;
  int minNumber = 1;

  void FillScoreLabels();

  void VisitRefs(RefVisitor& v) override { v(textLabels); }
};

}  // namespace hs
