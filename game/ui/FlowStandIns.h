#pragma once
// Stand-ins for the after-level pop-ups, the tutorial prompts and the advert layer until their own
// work lands; each does exactly what the scene cycle relies on.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace hs {

// The after-level series: shows for a moment, then counts the level and moves the cycle on.
class AfterPopUpManager final : public ComponentT<AfterPopUpManager> {
 public:
  static AfterPopUpManager* Instance();
  float popUpSeconds = 1.f;
  Routine TotalAfterPopUpRoutine(int levelProgressIndex);
};

enum class TutorialMent : int32_t { None = 0 };

class TutorialManager final : public ComponentT<TutorialManager> {
 public:
  static TutorialManager* Instance();
  void SetOnTutorialOnlyOne(TutorialMent ment) { shown_ = ment; }
  TutorialMent shown() const { return shown_; }

 private:
  TutorialMent shown_ = TutorialMent::None;
};

class AdManager final : public ComponentT<AdManager> {
 public:
  static AdManager* Instance();
  void InitializeAdManager() { ready_ = true; }
  bool isReady() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace hs
