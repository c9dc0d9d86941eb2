#pragma once
// The player's scene singleton. The player acts through the zones; this only keeps the stage.

#include "engine/core/Component.h"

namespace hs {

class StageManager;

class PlayerController final : public ComponentT<PlayerController> {
 public:
  static PlayerController* Instance();

  Ref<StageManager> stageManager;  // taken at creation

  void Awake() override;

  void VisitRefs(RefVisitor& v) override { v(stageManager); }
};

}  // namespace hs
