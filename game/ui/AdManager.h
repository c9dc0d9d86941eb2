#pragma once
// Stand-in for the rewarded-video broker until its own work lands: it only records that the game
// initialised it.

#include "engine/core/Component.h"

namespace hs {

class AdManager final : public ComponentT<AdManager> {
 public:
  static AdManager* Instance();
  void InitializeAdManager() { ready_ = true; }
  bool isReady() const { return ready_; }

 private:
  bool ready_ = false;
};

}  // namespace hs
