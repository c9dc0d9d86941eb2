#pragma once
// The small card in the HUD's corner that keeps the level's order in sight while the player picks
// its parts: the ordered sword's picture and name, a swatch of the ordered ore's colour and the
// ordered handle's picture. It reads the current mission each time it is shown.
//
//   card->Refresh();   // after the mission changed while the card is up
//
// The step plans of the steps that choose parts (blade, ore, handle) list the card among their
// objects, so it shows exactly while one of them runs.

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"

namespace hs {

class OrderCard final : public ComponentT<OrderCard> {
 public:
  // Content.
  Ref<Image> swordImg;
  Ref<Text> nameText;
  Ref<Image> oreSwatch;  // tinted with the ore's colour
  Ref<Image> handleImg;
  float nameMaxFontSize = 28.f;
  float nameMinFontSize = 16.f;

  // Shows MissionManager's current order; with none, the pictures and the name are left empty.
  void Refresh();

  void OnEnable() override { Refresh(); }
  void VisitRequiredRefs(RequiredRefs& r) const override {
    r("swordImg", swordImg);
    r("nameText", nameText);
    r("oreSwatch", oreSwatch);
    r("handleImg", handleImg);
  }
  void VisitRefs(RefVisitor& v) override { v(swordImg, nameText, oreSwatch, handleImg); }
};

}  // namespace hs
