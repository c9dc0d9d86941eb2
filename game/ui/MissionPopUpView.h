#pragma once
// Shows the current mission on its pop-up: the sword set, ore and handle it asks for, with each
// item's colour. Refreshes whenever the pop-up opens.

#include <vector>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"

namespace hs {

class MissionPopUpView final : public ComponentT<MissionPopUpView> {
 public:
  Ref<Text> swordSetText;
  Ref<Text> oreText;
  Ref<Text> bladeHandleText;
  Ref<Image> swordSetSwatch;
  Ref<Image> oreSwatch;
  Ref<Image> bladeHandleSwatch;

  void OnEnable() override { Refresh(); }
  void Refresh();

  void VisitRefs(RefVisitor& v) override {
    v(swordSetText, oreText, bladeHandleText, swordSetSwatch, oreSwatch, bladeHandleSwatch);
  }
};

}  // namespace hs
