#pragma once
// What the item lists' authoring check asks of a sword set: whether its answer line has no points.
// The sword set (game/model) is the one implementation.

#include "engine/core/Component.h"

namespace hs {

class AnswerLineHolder : public Component {
 public:
  virtual bool IsAnswerLineEmpty() const = 0;
};

}  // namespace hs
