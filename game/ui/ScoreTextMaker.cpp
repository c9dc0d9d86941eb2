/*
 * Gathers the labels afresh, inactive ones included, and gives them all one column of text.
 */
#include "game/ui/ScoreTextMaker.h"

#include <string>

#include "engine/core/GameObject.h"

namespace hs {

void ScoreTextMaker::FillScoreLabels() {
  textLabels.clear();
  for (WorldText* label : gameObject()->GetComponentsInChildren<WorldText>(true)) textLabels.push_back(label);
  std::string text;
  // From 3 to 1 this gives x3, x2 and x1, each ending in a line break.
  for (int n = maxNumber; n >= minNumber; --n) text += "x" + std::to_string(n) + "\n";
  for (const Ref<WorldText>& label : textLabels)
    if (WorldText* live = label.Get()) live->text = text;
}

}  // namespace hs
