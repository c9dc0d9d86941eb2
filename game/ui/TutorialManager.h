#pragma once
// Stand-in for the tutorial prompts until their own work lands: it remembers the prompt asked for
// and shows nothing.

#include <cstdint>

#include "engine/core/Component.h"

namespace hs {

enum class TutorialMent : int32_t { None = 0 };

class TutorialManager final : public ComponentT<TutorialManager> {
 public:
  static TutorialManager* Instance();
  void SetOnTutorialOnlyOne(TutorialMent ment) { shown_ = ment; }
  TutorialMent shown() const { return shown_; }

 private:
  TutorialMent shown_ = TutorialMent::None;
};

}  // namespace hs
