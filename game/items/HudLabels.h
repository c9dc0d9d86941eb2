#pragma once
// What the coin operations ask of the HUD: show the stored level count and coins again. The HUD's
// manager (game/ui) is the one implementation.
//
//   if (HudLabels* hud = HudLabels::Instance()) hud->RefreshAllUI();

#include "engine/core/Component.h"
#include "game/common/Singleton.h"

namespace hs {

class HudLabels : public Component {
 public:
  static HudLabels* Instance() { return FindSingleton<HudLabels>(); }

  virtual void RefreshAllUI() = 0;
};

}  // namespace hs
