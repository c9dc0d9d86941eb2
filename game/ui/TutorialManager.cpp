#include "game/ui/TutorialManager.h"

#include "game/common/Singleton.h"

namespace hs {

TutorialManager* TutorialManager::Instance() {
  static Ref<TutorialManager> cache;
  return FindSingleton(cache);
}

}  // namespace hs
