#pragma once
// Stand-in for the HUD until it lands: refreshes nothing visible yet, and fades a black panel as a
// value that later drawing reads.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class UIManager final : public ComponentT<UIManager> {
 public:
  static UIManager* Instance();

  void RefreshAllUI();
  // Fades the full-screen black panel to opaque (isBlack) or clear over `seconds`, blocking
  // touches while it runs.
  Routine BlackPanelRoutine(bool isBlack, float seconds);

  float blackPanelAlpha() const { return blackPanelAlpha_; }
  bool isBlockingTouches() const { return fading_ > 0; }
  int refreshCount() const { return refreshCount_; }

 private:
  float blackPanelAlpha_ = 1.f;  // the game opens on black
  int fading_ = 0;
  int refreshCount_ = 0;
};

}  // namespace hs
