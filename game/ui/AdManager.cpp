#include "game/ui/AdManager.h"

#include "game/common/Singleton.h"

namespace hs {

AdManager* AdManager::Instance() {
  static Ref<AdManager> cache;
  return FindSingleton(cache);
}

}  // namespace hs
