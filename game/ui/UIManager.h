#pragma once
// The HUD's manager, as far as the scene cycle needs it so far: the level and coin labels and the
// full-screen black panel that scene changes fade through.
//
//   co_await UIManager::Instance()->BlackPanelRoutine(true, 1.f);   // to black, input blocked

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

class UIManager final : public ComponentT<UIManager> {
 public:
  static UIManager* Instance();

  // Content.
  Ref<Canvas> mainCanvas;
  Ref<Text> stageAttemptText;  // "LEVEL n"
  Ref<Text> mainCoinText;
  Ref<Image> blackPanel;

  // The level label shows the stored play count + 1, the coin label the stored coins.
  void RefreshAllUI();
  Routine BlackPanelRoutine(bool isBlack, float totalTime);
  // Fades the panel's alpha to `targetAlpha`, blocking the pointer until it ends. The panel stays
  // active afterwards: black but not blocking, or transparent.
  Routine BlackPanelRoutine(float targetAlpha, float totalTime);

  void VisitRefs(RefVisitor& v) override { v(mainCanvas, stageAttemptText, mainCoinText, blackPanel); }
};

}  // namespace hs
